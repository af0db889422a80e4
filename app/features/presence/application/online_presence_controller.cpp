#include "app/features/presence/application/online_presence_controller.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

#include <algorithm>
#include <chrono>

namespace halvoren {

using namespace std::chrono_literals;

namespace {
constexpr foundation::Duration kFetchDebounce = 250ms;
constexpr foundation::Duration kPollPeriod = 45s;
}  // namespace

OnlinePresenceController::OnlinePresenceController(std::shared_ptr<foundation::Clock> clock,
                                                   std::shared_ptr<PresenceRepository> repository,
                                                   bool onScreen)
    : StateNotifier(PresenceState()),
      clock_(std::move(clock)),
      repository_(std::move(repository)),
      onScreen_(onScreen) {}

void OnlinePresenceController::onDispose() {
  fetchTimer_.cancel();
  pollTimer_.cancel();
}

void OnlinePresenceController::registerInterest(qint64 userId) {
  if (!mounted()) return;
  if (!interested_.contains(userId)) {
    interested_.insert(userId);
    // Postponed by each new id, so that a screenful of new rows gives one request. One timer for a burst: a
    // list registers hundreds of ids in a row, and a timer made and dropped for each would cost milliseconds.
    lastNewInterest_ = clock_->elapsed();
    if (!fetchTimer_.isActive()) armFetch(kFetchDebounce);
  }
  ensurePollTimer();
}

void OnlinePresenceController::armFetch(foundation::Duration delay) {
  fetchTimer_ = clock_->singleShot(delay, [this] {
    const foundation::Duration quiet = clock_->elapsed() - lastNewInterest_;
    if (quiet < kFetchDebounce) {
      armFetch(kFetchDebounce - quiet);
      return;
    }
    spawnRefresh();
  });
}

void OnlinePresenceController::unregisterInterest(qint64 userId) {
  interested_.remove(userId);
  if (interested_.isEmpty()) {
    fetchTimer_.cancel();
    pollTimer_.cancel();
  }
}

void OnlinePresenceController::setOnScreen(bool onScreen) {
  onScreen_ = onScreen;
  if (onScreen) {
    if (!mounted() || interested_.isEmpty()) return;
    spawnRefresh();
    ensurePollTimer();
  } else {
    pollTimer_.cancel();  // a pending debounced fetch still runs
  }
}

void OnlinePresenceController::setRealtimeConnected(bool connected) {
  if (!mounted()) return;
  if (connected) {
    everConnected_ = true;
    if (!realtimeLost_) return;
    realtimeLost_ = false;
    // Whatever changed while the connection was down is asked for now, not at the next poll.
    if (!interested_.isEmpty()) spawnRefresh();
    return;
  }
  if (!everConnected_ || realtimeLost_) return;
  realtimeLost_ = true;
  dropOnlineFlags();
}

void OnlinePresenceController::dropOnlineFlags() {
  PresenceState next = state();
  next.connecting = true;
  for (PresenceEntry& entry : next.entries) entry.online = false;
  setState(std::move(next));
}

void OnlinePresenceController::publishFetched(const QList<PresenceEntry>& entries) {
  PresenceState next = state();
  for (PresenceEntry entry : entries) {
    const auto previous = next.entries.constFind(entry.userId);
    // Gone offline between two polls without a time from the server: they were there at least when the
    // last poll saw them online.
    if (!entry.online && !entry.lastSeenAt && previous != next.entries.cend() && previous->online) {
      entry.lastSeenAt = previous->lastSeenAt.value_or(clock_->now());
    }
    next.entries.insert(entry.userId, entry);
  }
  next.connecting = realtimeLost_;
  if (realtimeLost_) {
    for (PresenceEntry& entry : next.entries) entry.online = false;
  }
  setState(std::move(next));
}

void OnlinePresenceController::ensurePollTimer() {
  if (onScreen_ && !pollTimer_.isActive()) {
    pollTimer_ = clock_->periodic(kPollPeriod, [this] { spawnRefresh(); });
  }
}

QList<qint64> OnlinePresenceController::interestedIds() const {
  QList<qint64> ids(interested_.begin(), interested_.end());
  std::sort(ids.begin(), ids.end());
  return ids;
}

void OnlinePresenceController::spawnRefresh() { foundation::spawn(refresh(), QStringLiteral("[presence]")); }

QCoro::Task<> OnlinePresenceController::refresh() {
  return refreshWith(this, lifetimeToken(), repository_, interestedIds());
}

QCoro::Task<> OnlinePresenceController::refreshWith(OnlinePresenceController* self,
                                                    foundation::LifetimeToken alive,
                                                    std::shared_ptr<PresenceRepository> repository,
                                                    QList<qint64> ids) {
  if (ids.isEmpty() || !alive) co_return;
  QList<PresenceEntry> entries;
  bool failed = false;
  try {
    entries = co_await repository->fetch(std::move(ids));
  } catch (...) {
    failed = true;  // tried again at the next poll
  }
  if (!alive) co_return;
  if (failed) {
    // A flag that cannot be confirmed is not shown: "online" would stay on screen for as long as the
    // server is out of reach.
    self->dropOnlineFlags();
    co_return;
  }
  self->publishFetched(entries);
}

}  // namespace halvoren
