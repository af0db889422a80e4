// NetworkInterfaceProbe: whether the system has any network connection at all (adapter level).
//
//   bool up = co_await probe->isOnline();
//   Subscription s = probe->onChange().listen([](bool up) { … });
//
// isOnline() answers true when the system cannot tell; onChange() carries one value per change the system
// reports and never an error. The real one (QtNetworkInterfaceProbe) and a fake for tests
// (FakeNetworkInterfaceProbe) sit beside this file. UI thread only.
#pragma once

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"

namespace halvoren {

class NetworkInterfaceProbe {
 public:
  virtual ~NetworkInterfaceProbe() = default;
  virtual QCoro::Task<bool> isOnline() = 0;
  virtual foundation::Stream<bool> onChange() = 0;
};

}  // namespace halvoren
