// FakeNetworkInterfaceProbe: a NetworkInterfaceProbe the test drives.
//
//   auto probe = std::make_shared<FakeNetworkInterfaceProbe>();
//   probe->holdAnswer();            // isOnline() waits until answer(…)
//   probe->report(false);           // the adapter went down
//
// isOnline() answers `online()` at once unless held. UI thread only.
#pragma once

#include "app/core/offline/network_interface_probe.h"
#include "foundation/async/completer.h"

#include <optional>

namespace halvoren {

class FakeNetworkInterfaceProbe final : public NetworkInterfaceProbe {
 public:
  explicit FakeNetworkInterfaceProbe(bool online = true) : online_(online) {}

  QCoro::Task<bool> isOnline() override;
  foundation::Stream<bool> onChange() override { return changes_.stream(); }

  // Emits a change report (also when equal to the last one, as a noisy system may).
  void report(bool online);
  void holdAnswer() { held_.emplace(); }
  // Releases a held isOnline() with `online`.
  void answer(bool online);
  int queries() const { return queries_; }

 private:
  bool online_;
  int queries_ = 0;
  std::optional<foundation::Completer<bool>> held_;
  foundation::StreamController<bool> changes_;
};

}  // namespace halvoren
