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
// its value. A read mark the server has answered asks for one too: the total counted before it reached the
// server still holds the read messages, and neither the rows nor the foreground change again to correct it.
// A refresh runs at most once at a time; one asked for meanwhile runs once it ends, since the answer on its
// way may have been counted before what asked. A missing total, a failure or a change of session state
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
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct ChatUnreadSources;

// The sum of the unread counts above 0 of the rows that are not muted.
qint64 unreadTotalOf(const QList<ChatRowSummary>& rows);

class ServerUnreadRemainder : public foundation::StateNotifier<qint64> {
 public:
  static constexpr std::chrono::seconds throttleWindow{3};

  explicit ServerUnreadRemainder(foundation::Ref& ref);

  // Recomputes the remainder from the server's total; never throws.
  QCoro::Task<> refresh();
  // The server has answered a read mark: its total changed without a change of the rows.
  void readMarkAnswered();

 private:
  static QCoro::Task<> refreshWith(ServerUnreadRemainder* self, foundation::LifetimeToken alive);
  void applyTotal(std::optional<qint64> total, const AuthState& noted, const ChatUnreadSources& sources);
  void sessionChanged(const AuthState& state);
  void scheduleRefresh();
  void windowEnded();
  bool authenticated() const;

  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer window_;
  bool trailing_ = false;
  bool running_ = false;
  // A refresh was asked for while one ran: it runs again when that one ends.
  bool again_ = false;
};

}  // namespace halvoren
