// OnlinePresenceController: polls the presence of exactly the users some view is interested in.
//
// Views do not call it directly: watching userOnlineProvider(userId) registers the interest (through
// presenceInterestProvider) and the interest ends when the last watcher goes. A burst of new interests gives
// one request 250 ms after the last of them; while a window of the client is on screen (active or behind
// another program's) the whole set is refreshed every 45 s, and at once when one shows again.
//
//   bool online = ref.watch(userOnlineProvider(42));
//
// Its state maps user id → last known entry (the map only grows) and says whether that knowledge is
// current. A failed fetch or a lost realtime connection drops every online flag and marks the state
// connecting, so that nobody stays "online" while the client cannot know; the connection's return
// refreshes at once. A user who goes offline keeps the server's last-seen time, or the last one known while
// they were online when the server gives none. Lives for the process. UI thread only.
#pragma once

#include "app/features/presence/application/presence_state.h"
#include "app/features/presence/data/presence_repository.h"
#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <QtCore/QSet>

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class OnlinePresenceController : public foundation::StateNotifier<PresenceState> {
 public:
  OnlinePresenceController(std::shared_ptr<foundation::Clock> clock,
                           std::shared_ptr<PresenceRepository> repository, bool onScreen = true);

  void registerInterest(qint64 userId);
  void unregisterInterest(qint64 userId);
  // A window of the client came on screen (true) or none is left there (false: minimised, hidden).
  void setOnScreen(bool onScreen);
  // The realtime connection is up (true) or not (false). Only a drop after it was up counts as lost: the
  // start of the process, before the first connection, is not.
  void setRealtimeConnected(bool connected);
  // Fetches every interested user now and merges the answer; never throws.
  QCoro::Task<> refresh();

  // For tests and diagnostics.
  QList<qint64> interestedIds() const;
  bool isPolling() const { return pollTimer_.isActive(); }

 protected:
  void onDispose() override;

 private:
  static QCoro::Task<> refreshWith(OnlinePresenceController* self, foundation::LifetimeToken alive,
                                   std::shared_ptr<PresenceRepository> repository, QList<qint64> ids);
  void spawnRefresh();
  void ensurePollTimer();
  // The debounced fetch: due kFetchDebounce after the last new id, checked when `delay` has passed.
  void armFetch(foundation::Duration delay);
  void publishFetched(const QList<PresenceEntry>& entries);
  void dropOnlineFlags();

  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<PresenceRepository> repository_;
  QSet<qint64> interested_;
  foundation::Timer fetchTimer_;
  foundation::Duration lastNewInterest_{0};  // on clock_->elapsed()
  foundation::Timer pollTimer_;
  bool onScreen_;
  bool everConnected_ = false;
  bool realtimeLost_ = false;
};

}  // namespace halvoren
