#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<KvDao>> kvDaoProvider =
    foundation::Provider<std::shared_ptr<KvDao>>::keepAlive(
        QStringLiteral("kvDaoProvider"), [](foundation::Ref& ref) {
          return std::make_shared<KvDao>(ref.watch(appDatabaseProvider),
                                         ref.watch(foundation::clockProvider));
        });

}  // namespace halvoren
