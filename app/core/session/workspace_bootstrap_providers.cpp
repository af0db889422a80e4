#include "app/core/session/workspace_bootstrap_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ActiveWorkspaceStore>> activeWorkspaceStoreProvider =
    foundation::Provider<std::shared_ptr<ActiveWorkspaceStore>>::keepAlive(
        QStringLiteral("activeWorkspaceStoreProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ActiveWorkspaceStore>(ref.watch(kvDaoProvider));
        });

const foundation::Provider<std::shared_ptr<WorkspaceBootstrapRepository>>
    workspaceBootstrapRepositoryProvider =
        foundation::Provider<std::shared_ptr<WorkspaceBootstrapRepository>>::keepAlive(
            QStringLiteral("workspaceBootstrapRepositoryProvider"), [](foundation::Ref& ref) {
              return std::make_shared<WorkspaceBootstrapRepository>(ref.watch(apiClientProvider));
            });

const foundation::Provider<std::shared_ptr<WorkspaceBootstrapService>> workspaceBootstrapServiceProvider =
    foundation::Provider<std::shared_ptr<WorkspaceBootstrapService>>::keepAlive(
        QStringLiteral("workspaceBootstrapServiceProvider"), [](foundation::Ref& ref) {
          return std::make_shared<WorkspaceBootstrapService>(
              ref.watch(workspaceBootstrapRepositoryProvider), ref.watch(tokenStoreProvider),
              ref.watch(activeWorkspaceStoreProvider), ref.watch(foundation::clockProvider));
        });

}  // namespace halvoren
