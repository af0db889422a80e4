// Providers of the workspace bootstrap: the remembered active workspace, the REST calls and the service.
//
//   auto service = container.read(workspaceBootstrapServiceProvider);
//   AuthState state = co_await service->resolve();
//
// Keep-alive; rebuilt when the API client, the token store or the database provider changes. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/platform/secure/token_store.h"
#include "app/core/session/active_workspace_store.h"
#include "app/core/session/workspace_bootstrap_repository.h"
#include "app/core/session/workspace_bootstrap_service.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ActiveWorkspaceStore>> activeWorkspaceStoreProvider;

extern const foundation::Provider<std::shared_ptr<WorkspaceBootstrapRepository>>
    workspaceBootstrapRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<WorkspaceBootstrapService>>
    workspaceBootstrapServiceProvider;

}  // namespace halvoren
