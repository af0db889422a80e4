#include "app/features/chat/application/folder_state/chat_folders_sync.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/attach_local_first_sync.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/features/chat/application/folder_state/chat_folders.h"
#include "app/features/chat/data/chat_folders_providers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

// The workspace the folders belong to: present only while signed in with one.
std::optional<QString> folderSyncWorkspaceOf(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated || state.workspaceId().isEmpty()) return std::nullopt;
  return state.workspaceId();
}

QCoro::Task<> folderSyncAfterDisposal() { co_return; }

}  // namespace

ChatFoldersSync::ChatFoldersSync(foundation::Ref& ref)
    : StateNotifier(ChatFoldersRejection()), container_(&ref.container()) {
  if (!ref.watch(authStateControllerProvider.select(folderSyncWorkspaceOf))) return;
  repo_ = ref.watch(chatFoldersRepositoryProvider);
  enabled_ = true;
  auto alive = lifetimeToken();
  loop_ = attachLocalFirstSync(
      ref, listKey, [this, alive]() { return alive ? syncNow() : folderSyncAfterDisposal(); },
      [this, alive](std::exception_ptr failure) {
        if (!alive) return;
        try {
          std::rethrow_exception(failure);
        } catch (const ChatFoldersRejectedException& rejected) {
          setState(std::make_shared<const ChatFoldersRejectedException>(rejected));
        } catch (...) {
        }
      });
  std::weak_ptr<SyncRetryLoop> weakLoop = loop_;
  ref.listen(
      appLifecycleProvider,
      [weakLoop](const std::optional<AppLifecycleState>& previous, AppLifecycleState next) {
        if (next != AppLifecycleState::resumed || previous == AppLifecycleState::resumed) return;
        if (auto loop = weakLoop.lock()) loop->pokeNow();
      },
      false, [](std::exception_ptr) {});
}

ChatFoldersSync::~ChatFoldersSync() = default;

void ChatFoldersSync::onDispose() {
  if (loop_) loop_->dispose();
}

QCoro::Task<> ChatFoldersSync::syncNow() {
  if (!enabled_) co_return;
  auto alive = lifetimeToken();
  auto repo = repo_;
  auto* container = container_;
  co_await repo->sync();
  if (!alive) co_return;
  setState(ChatFoldersRejection());
  auto folders = container->read(chatFoldersProvider.notifier());
  co_await folders->reload();
}

void ChatFoldersSync::pushNow() {
  if (enabled_ && loop_) loop_->pokeNow();
}

const foundation::NotifierProvider<ChatFoldersSync> chatFoldersSyncProvider =
    foundation::NotifierProvider<ChatFoldersSync>::keepAlive(QStringLiteral("chatFoldersSyncProvider"));

}  // namespace halvoren
