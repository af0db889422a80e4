#include "app/core/storage/db/daos/seen/seen_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/seen/ideas_dao.h"
#include "app/core/storage/db/daos/seen/seen_events_dao.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<SeenEventsDao>> seenEventsDaoProvider =
    foundation::Provider<std::shared_ptr<SeenEventsDao>>::keepAlive(
        QStringLiteral("seenEventsDaoProvider"),
        [](foundation::Ref& ref) { return std::make_shared<SeenEventsDao>(ref.watch(appDatabaseProvider)); });

const foundation::Provider<std::shared_ptr<IdeasDao>> ideasDaoProvider =
    foundation::Provider<std::shared_ptr<IdeasDao>>::keepAlive(
        QStringLiteral("ideasDaoProvider"),
        [](foundation::Ref& ref) { return std::make_shared<IdeasDao>(ref.watch(appDatabaseProvider)); });

}  // namespace halvoren
