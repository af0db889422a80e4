// QtNetworkInterfaceProbe: NetworkInterfaceProbe over Qt's process-wide network information backend.
//
//   auto probe = std::make_shared<QtNetworkInterfaceProbe>();
//
// The backend is loaded on first use and shared by the process. Any reachability other than
// "disconnected" counts as a connection (so do unknown and local-only); without a backend (headless
// machines) the answer is always true and nothing changes. Identical reports in a row are dropped. UI
// thread only.
#pragma once

#include "app/core/offline/network_interface_probe.h"

#include <QtCore/QMetaObject>

#include <optional>

namespace halvoren {

class QtNetworkInterfaceProbe final : public NetworkInterfaceProbe {
 public:
  QtNetworkInterfaceProbe();
  ~QtNetworkInterfaceProbe() override;

  QCoro::Task<bool> isOnline() override;
  foundation::Stream<bool> onChange() override { return changes_.stream(); }

 private:
  foundation::StreamController<bool> changes_;
  QMetaObject::Connection connection_;
  std::optional<int> lastReachability_;
};

}  // namespace halvoren
