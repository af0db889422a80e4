#include "app/core/storage/db/daos/kv/kv_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<KvDao>> kvDaoProvider =
    foundation::Provider<std::shared_ptr<KvDao>>::keepAlive(
        QStringLiteral("kvDaoProvider"), [](foundation::Ref& ref) {
          return std::make_shared<KvDao>(ref.watch(appDatabaseProvider),
                                         ref.watch(foundation::clockProvider));
        });

}  // namespace halvoren
