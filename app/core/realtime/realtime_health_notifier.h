// RealtimeHealthNotifier: turns socket states and waiting channels into one RealtimeHealth.
//
// Nothing shows until something has waited 45 s: a socket not connected for 45 s is down (since it first
// stopped being connected), else a channel pending for 45 s makes it degraded (since the earliest such
// channel), else healthy. Fed by the connection state stream and the channel subscriptions:
//
//   auto health = container.read(realtimeHealthProvider.notifier());
//   health->socketState(CentrifugoConnectionState::disconnected);
//   health->channelPending(u"chat:42"_s);
//   health->clearChannel(u"chat:42"_s);
//
// UI thread only; the 45 s timers run on the clock, which must outlive the notifier.
#pragma once

#include "app/core/realtime/centrifugo_connection_state.h"
#include "app/core/realtime/realtime_health.h"
#include "foundation/async/timer.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class RealtimeHealthNotifier : public foundation::StateNotifier<RealtimeHealth> {
 public:
  static constexpr auto kGrace = std::chrono::seconds(45);

  explicit RealtimeHealthNotifier(std::shared_ptr<foundation::Clock> clock);

  void socketState(CentrifugoConnectionState state);
  void channelPending(const QString& channel);
  void clearChannel(const QString& channel);

 protected:
  void onDispose() override;

 private:
  struct Pending {
    foundation::DateTime since;
    foundation::Timer timer;
    bool expired = false;
  };
  std::unique_ptr<Pending> arm();
  void derive();

  std::shared_ptr<foundation::Clock> clock_;
  std::unique_ptr<Pending> socket_;
  QHash<QString, std::shared_ptr<Pending>> channels_;
};

}  // namespace halvoren
