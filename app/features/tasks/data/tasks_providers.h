// tasksRepositoryProvider: the one TasksRepository of the container, over the shared REST client and the
// local database, with the pull sync's tokens in the key-value table; rebuilt only when one of them is
// replaced.
//
//   auto repo = ref.watch(tasksRepositoryProvider);
//   auto sub = repo->watchDoing(workspaceId).listen(…);
//
// Keep-alive. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/tasks/tasks_dao_providers.h"
#include "app/features/tasks/data/kv_tasks_sync_token_store.h"
#include "app/features/tasks/data/tasks_api.h"
#include "app/features/tasks/data/tasks_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<TasksRepository>> tasksRepositoryProvider;

}  // namespace halvoren
