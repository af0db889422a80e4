// ServerUnreadRemainder: the part of the user's unread total that the loaded chat list cannot count — the
// server's total minus what the loaded rows account for, at least 0. The chats tab badge adds it to the
// list's own count.
//
//   qint64 extra = ref.watch(serverUnreadRemainderProvider);
//   qint64 badge = unreadTotalOf(rows) + extra;
//
// While Authenticated, every value of the chat list and every change of the foreground flag asks for a
// refresh, throttled to one request at once and at most one more when a 3 s window ends. Signed out (or
// without a workspace) it is 0 and the server unread snapshot is cleared; while the session resolves it keeps
// its value. A refresh runs at most once at a time; a missing total, a failure or a change of session state
// meanwhile leaves the value as it was. Lives for the process. UI thread only.
#pragma once

#include "app/core/auth/auth_state.h"
#include "app/core/notifications/chat_activity.h"

#include "foundation/async/timer.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

// The sum of the unread counts above 0 of the rows that are not muted.
qint64 unreadTotalOf(const QList<ChatRowSummary>& rows);

class ServerUnreadRemainder : public foundation::StateNotifier<qint64> {
 public:
  static constexpr std::chrono::seconds throttleWindow{3};

  explicit ServerUnreadRemainder(foundation::Ref& ref);

  // Recomputes the remainder from the server's total; never throws.
  QCoro::Task<> refresh();

 private:
  static QCoro::Task<> refreshWith(ServerUnreadRemainder* self, foundation::LifetimeToken alive);
  void sessionChanged(const AuthState& state);
  void scheduleRefresh();
  void windowEnded();
  bool authenticated() const;

  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer window_;
  bool trailing_ = false;
  bool running_ = false;
};

}  // namespace halvoren
