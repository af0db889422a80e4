#include "app/core/realtime/realtime_health_notifier.h"

#include "foundation/async/clock.h"

namespace halvoren {

RealtimeHealthNotifier::RealtimeHealthNotifier(std::shared_ptr<foundation::Clock> clock)
    : StateNotifier(RealtimeHealthy{}), clock_(std::move(clock)) {}

std::unique_ptr<RealtimeHealthNotifier::Pending> RealtimeHealthNotifier::arm() {
  auto pending = std::make_unique<Pending>();
  pending->since = clock_->now().toLocal();
  Pending* raw = pending.get();
  // The record owns its timer, so the callback never outlives the record it marks.
  pending->timer = clock_->singleShot(kGrace, [this, raw] {
    raw->expired = true;
    derive();
  });
  return pending;
}

void RealtimeHealthNotifier::socketState(CentrifugoConnectionState state) {
  if (!mounted()) return;
  if (state == CentrifugoConnectionState::connected) {
    if (!socket_) return;
    socket_.reset();
    derive();
    return;
  }
  if (socket_) return;  // one record per outage: the first instant stays
  socket_ = arm();
  derive();
}

void RealtimeHealthNotifier::channelPending(const QString& channel) {
  if (!mounted() || channels_.contains(channel)) return;
  channels_.insert(channel, std::shared_ptr<Pending>(arm()));
  derive();
}

void RealtimeHealthNotifier::clearChannel(const QString& channel) {
  if (!mounted()) return;
  if (channels_.remove(channel) == 0) return;
  derive();
}

void RealtimeHealthNotifier::derive() {
  if (socket_ && socket_->expired) {
    setState(RealtimeDown{socket_->since});
    return;
  }
  std::optional<foundation::DateTime> earliest;
  for (const auto& pending : std::as_const(channels_)) {
    if (!pending->expired) continue;
    if (!earliest || pending->since.microsecondsSinceEpoch() < earliest->microsecondsSinceEpoch()) {
      earliest = pending->since;
    }
  }
  if (earliest) {
    setState(RealtimeDegraded{*earliest});
  } else {
    setState(RealtimeHealthy{});
  }
}

void RealtimeHealthNotifier::onDispose() {
  socket_.reset();
  channels_.clear();
}

}  // namespace halvoren
