// The small groups, ministries and workspace members caches of the live database, one each for the process.
//
//   std::shared_ptr<SmallGroupsDao> groups = ref.watch(smallGroupsDaoProvider);
//   std::shared_ptr<WorkspaceMembersDao> members = ref.watch(workspaceMembersDaoProvider);
//
// Needs appDatabaseProvider overridden, and searchQueryTokensProvider for the members cache. Each DAO keeps
// its database alive. Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class MinistriesDao;
class SmallGroupsDao;
class WorkspaceMembersDao;

extern const foundation::Provider<std::shared_ptr<SmallGroupsDao>> smallGroupsDaoProvider;

extern const foundation::Provider<std::shared_ptr<MinistriesDao>> ministriesDaoProvider;

extern const foundation::Provider<std::shared_ptr<WorkspaceMembersDao>> workspaceMembersDaoProvider;

}  // namespace halvoren
