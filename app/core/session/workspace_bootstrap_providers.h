// Providers of the workspace bootstrap: the remembered active workspace, the REST calls and the service.
//
//   auto service = container.read(workspaceBootstrapServiceProvider);
//   AuthState state = co_await service->resolve();
//
// Keep-alive; rebuilt when the API client, the token store or the database provider changes. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/session/active_workspace_store.h"
#include "app/core/session/workspace_bootstrap_repository.h"
#include "app/core/session/workspace_bootstrap_service.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/secure/token_store.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

inline const auto activeWorkspaceStoreProvider =
    foundation::Provider<std::shared_ptr<ActiveWorkspaceStore>>::keepAlive(
        QStringLiteral("activeWorkspaceStoreProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ActiveWorkspaceStore>(ref.watch(kvDaoProvider));
        });

inline const auto workspaceBootstrapRepositoryProvider =
    foundation::Provider<std::shared_ptr<WorkspaceBootstrapRepository>>::keepAlive(
        QStringLiteral("workspaceBootstrapRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<WorkspaceBootstrapRepository>(ref.watch(apiClientProvider));
        });

inline const auto workspaceBootstrapServiceProvider =
    foundation::Provider<std::shared_ptr<WorkspaceBootstrapService>>::keepAlive(
        QStringLiteral("workspaceBootstrapServiceProvider"), [](foundation::Ref& ref) {
          return std::make_shared<WorkspaceBootstrapService>(
              ref.watch(workspaceBootstrapRepositoryProvider), ref.watch(tokenStoreProvider),
              ref.watch(activeWorkspaceStoreProvider), ref.watch(foundation::clockProvider));
        });

}  // namespace halvoren
