#include "app/core/offline/fake_network_interface_probe.h"

namespace halvoren {

QCoro::Task<bool> FakeNetworkInterfaceProbe::isOnline() {
  ++queries_;
  if (held_) {
    auto pending = held_->future();
    co_return co_await pending;
  }
  co_return online_;
}

void FakeNetworkInterfaceProbe::report(bool online) {
  online_ = online;
  changes_.add(online);
}

void FakeNetworkInterfaceProbe::answer(bool online) {
  online_ = online;
  if (held_) std::exchange(held_, std::nullopt)->complete(online);
}

}  // namespace halvoren
