// ChatFoldersSync: keeps the user's folder set in step with the server while someone is signed in with a
// workspace. Its loop (list key "chatFolders") starts at once on sign-in, runs again when connectivity
// returns, on a realtime reconnect, when the app comes back to the foreground, after every folder edit
// (pushNow) and on the sync coordinator's schedule, and backs off after failures.
//
//   container.read(chatFoldersSyncProvider);                        // the rejection, or none
//   co_await container.read(chatFoldersSyncProvider.notifier())->syncNow();
//
// Its value is the server's last refusal of a pushed set (ChatFoldersRejectedException), kept until the next
// successful synchronisation; other failures are not published. Signed out it has no loop and syncNow() /
// pushNow() do nothing. Keep-alive (start-up holds it from the step "chatFoldersSync" on); built again when
// the session changes. UI thread only.
#pragma once

#include "app/features/chat/data/chat_folders_rejected_exception.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

class ChatFoldersRepository;
class SyncRetryLoop;

using ChatFoldersRejection = std::shared_ptr<const ChatFoldersRejectedException>;

class ChatFoldersSync : public foundation::StateNotifier<ChatFoldersRejection> {
 public:
  static inline const QString listKey = QStringLiteral("chatFolders");

  explicit ChatFoldersSync(foundation::Ref& ref);
  ~ChatFoldersSync() override;

  bool isEnabled() const { return enabled_; }
  // One synchronisation; a failure reaches the caller. On success the rejection is cleared and the folder
  // list reloaded.
  QCoro::Task<> syncNow();
  void pushNow();

 protected:
  void onDispose() override;

 private:
  foundation::ProviderContainer* container_;
  std::shared_ptr<ChatFoldersRepository> repo_;
  std::shared_ptr<SyncRetryLoop> loop_;
  bool enabled_ = false;
};

extern const foundation::NotifierProvider<ChatFoldersSync> chatFoldersSyncProvider;

}  // namespace halvoren
