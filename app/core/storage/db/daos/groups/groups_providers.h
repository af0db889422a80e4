// The small groups, ministries and workspace members caches of the live database, one each for the process.
//
//   std::shared_ptr<SmallGroupsDao> groups = ref.watch(smallGroupsDaoProvider);
//   std::shared_ptr<WorkspaceMembersDao> members = ref.watch(workspaceMembersDaoProvider);
//
// Needs appDatabaseProvider overridden, and searchQueryTokensProvider for the members cache. Each DAO keeps
// its database alive. Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/core/storage/db/daos/groups/workspace_members_dao.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

inline const auto smallGroupsDaoProvider = foundation::Provider<std::shared_ptr<SmallGroupsDao>>::keepAlive(
    QStringLiteral("smallGroupsDaoProvider"), [](foundation::Ref& ref) {
      std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
      return std::shared_ptr<SmallGroupsDao>(new SmallGroupsDao(*db),
                                             [db](SmallGroupsDao* dao) { delete dao; });
    });

inline const auto ministriesDaoProvider = foundation::Provider<std::shared_ptr<MinistriesDao>>::keepAlive(
    QStringLiteral("ministriesDaoProvider"), [](foundation::Ref& ref) {
      std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
      return std::shared_ptr<MinistriesDao>(new MinistriesDao(*db), [db](MinistriesDao* dao) { delete dao; });
    });

inline const auto workspaceMembersDaoProvider =
    foundation::Provider<std::shared_ptr<WorkspaceMembersDao>>::keepAlive(
        QStringLiteral("workspaceMembersDaoProvider"), [](foundation::Ref& ref) {
          std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
          return std::shared_ptr<WorkspaceMembersDao>(
              new WorkspaceMembersDao(*db, ref.watch(searchQueryTokensProvider)),
              [db](WorkspaceMembersDao* dao) { delete dao; });
        });

}  // namespace halvoren
