// QtNetworkInterfaceProbe: NetworkInterfaceProbe over Qt's process-wide network information backend.
//
//   auto probe = std::make_shared<QtNetworkInterfaceProbe>();
//
// Loading the backend takes the system's plugins and bus connections (5-7 ms of the UI thread, which would
// delay the first screen), so a probe made before the backend exists loads it only when asked to (loadAfter:
// after a delay, once the event loop is idle; attach: now), and until then answers true like a machine that
// cannot tell; if the backend then reports no connection, onChange() carries that. The backend is shared by
// the process. Any reachability other than "disconnected" counts as a connection (so do unknown and
// local-only); without a backend (headless machines) the answer is always true and nothing changes. Identical
// reports in a row are dropped. UI thread only.
#pragma once

#include "app/core/offline/network_interface_probe.h"

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"

#include <QtCore/QMetaObject>
#include <QtCore/QTimer>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class QtNetworkInterfaceProbe final : public NetworkInterfaceProbe {
 public:
  QtNetworkInterfaceProbe();
  ~QtNetworkInterfaceProbe() override;

  QCoro::Task<bool> isOnline() override;
  foundation::Stream<bool> onChange() override { return changes_.stream(); }

  // Loads the backend once `delay` has passed on `clock` and the event loop is next idle; nothing when it is
  // loaded or due already.
  void loadAfter(foundation::Clock& clock, foundation::Duration delay);
  // Loads the backend now if it is not yet (tests; the idle load calls it too).
  void attach();
  // Whether the backend is loaded or due to load once the event loop is idle (not while a delay runs).
  bool loadDue() const { return attached_ || idleLoad_ != nullptr; }

 private:
  void report(int reachability);
  void loadWhenIdle();

  foundation::StreamController<bool> changes_;
  QMetaObject::Connection connection_;
  foundation::Timer delay_;
  std::unique_ptr<QTimer> idleLoad_;
  bool attached_ = false;
  std::optional<int> lastReachability_;
};

}  // namespace halvoren
