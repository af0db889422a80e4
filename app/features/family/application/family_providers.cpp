#include "app/features/family/application/family_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<std::shared_ptr<FamilyRepository>> familyRepositoryProvider =
    foundation::Provider<std::shared_ptr<FamilyRepository>>::autoDispose(
        u"familyRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<FamilyRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
