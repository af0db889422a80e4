// QtNetworkInterfaceProbe: NetworkInterfaceProbe over Qt's process-wide network information backend.
//
//   auto probe = std::make_shared<QtNetworkInterfaceProbe>();
//
// Loading the backend takes the system's plugins and bus connections (milliseconds that would delay the first
// frame), so a probe made before the backend exists loads it once the event loop is next idle, and until then
// answers true like a machine that cannot tell; if the backend then reports no connection, onChange() carries
// that. The backend is shared by the process. Any reachability other than "disconnected" counts as a
// connection (so do unknown and local-only); without a backend (headless machines) the answer is always true
// and nothing changes. Identical reports in a row are dropped. UI thread only.
#pragma once

#include "app/core/offline/network_interface_probe.h"

#include <QtCore/QMetaObject>
#include <QtCore/QTimer>

#include <memory>
#include <optional>

namespace halvoren {

class QtNetworkInterfaceProbe final : public NetworkInterfaceProbe {
 public:
  QtNetworkInterfaceProbe();
  ~QtNetworkInterfaceProbe() override;

  QCoro::Task<bool> isOnline() override;
  foundation::Stream<bool> onChange() override { return changes_.stream(); }

  // Loads the backend now if it is not yet (tests; the idle load calls it too).
  void attach();

 private:
  void report(int reachability);

  foundation::StreamController<bool> changes_;
  QMetaObject::Connection connection_;
  std::unique_ptr<QTimer> idleLoad_;
  bool attached_ = false;
  std::optional<int> lastReachability_;
};

}  // namespace halvoren
