#include "app/features/membership/application/workspace_invite_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

QCoro::Task<WorkspaceInvitePreview> loadWorkspaceInvitePreview(foundation::Ref ref, QString token) {
  auto repo = ref.watch(workspaceInviteRepositoryProvider);
  co_return co_await repo->preview(std::move(token));
}

const foundation::Provider<std::shared_ptr<WorkspaceInviteRepository>> workspaceInviteRepositoryProvider =
    foundation::Provider<std::shared_ptr<WorkspaceInviteRepository>>::autoDispose(
        QStringLiteral("workspaceInviteRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<WorkspaceInviteRepository>(ref.watch(apiClientProvider));
        });

const foundation::FutureFamily<WorkspaceInvitePreview, QString> workspaceInvitePreviewProvider =
    foundation::FutureFamily<WorkspaceInvitePreview, QString>::autoDispose(
        QStringLiteral("workspaceInvitePreviewProvider"), loadWorkspaceInvitePreview);

}  // namespace halvoren
