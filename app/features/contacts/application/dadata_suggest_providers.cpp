#include "app/features/contacts/application/dadata_suggest_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<std::shared_ptr<DaDataSuggestRepository>> daDataSuggestRepositoryProvider =
    foundation::Provider<std::shared_ptr<DaDataSuggestRepository>>::keepAlive(
        u"daDataSuggestRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<DaDataSuggestRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
