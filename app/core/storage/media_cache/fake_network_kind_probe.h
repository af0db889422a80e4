// FakeNetworkKindProbe: a network kind that tests set by hand; every setKind is reported as a change.
//
//   auto probe = std::make_shared<FakeNetworkKindProbe>(NetworkKind::offline);
//   probe->setKind(NetworkKind::wifi);
//
// UI thread only.
#pragma once

#include "app/core/storage/media_cache/network_kind_probe.h"

namespace halvoren {

class FakeNetworkKindProbe final : public NetworkKindProbe {
 public:
  explicit FakeNetworkKindProbe(NetworkKind kind = NetworkKind::wifi) : kind_(kind) {}

  QCoro::Task<NetworkKind> currentKind() override { co_return kind_; }
  foundation::Stream<NetworkKind> onChange() override { return changes_.stream(); }
  // Changes the kind and reports it.
  void setKind(NetworkKind kind) {
    kind_ = kind;
    changes_.add(kind);
  }

 private:
  NetworkKind kind_;
  foundation::StreamController<NetworkKind> changes_;
};

}  // namespace halvoren
