#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/core/storage/db/daos/groups/workspace_members_dao.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<SmallGroupsDao>> smallGroupsDaoProvider =
    foundation::Provider<std::shared_ptr<SmallGroupsDao>>::keepAlive(
        QStringLiteral("smallGroupsDaoProvider"), [](foundation::Ref& ref) {
          std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
          return std::shared_ptr<SmallGroupsDao>(new SmallGroupsDao(*db),
                                                 [db](SmallGroupsDao* dao) { delete dao; });
        });

const foundation::Provider<std::shared_ptr<MinistriesDao>> ministriesDaoProvider =
    foundation::Provider<std::shared_ptr<MinistriesDao>>::keepAlive(
        QStringLiteral("ministriesDaoProvider"), [](foundation::Ref& ref) {
          std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
          return std::shared_ptr<MinistriesDao>(new MinistriesDao(*db),
                                                [db](MinistriesDao* dao) { delete dao; });
        });

const foundation::Provider<std::shared_ptr<WorkspaceMembersDao>> workspaceMembersDaoProvider =
    foundation::Provider<std::shared_ptr<WorkspaceMembersDao>>::keepAlive(
        QStringLiteral("workspaceMembersDaoProvider"), [](foundation::Ref& ref) {
          std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
          return std::shared_ptr<WorkspaceMembersDao>(
              new WorkspaceMembersDao(*db, ref.watch(searchQueryTokensProvider)),
              [db](WorkspaceMembersDao* dao) { delete dao; });
        });

}  // namespace halvoren
