// QtNetworkKindProbe: the network kind as QNetworkInformation reports it.
//
//   auto probe = std::make_shared<QtNetworkKindProbe>();
//   NetworkKind kind = co_await probe->currentKind();
//
// Without a backend (headless systems, offscreen CI) it never fails: the kind is Wi-Fi and no change is ever
// reported. An unknown reachability counts as connected. UI thread only.
#pragma once

#include "app/core/storage/media_cache/network_kind_probe.h"

#include <QtCore/QObject>

namespace halvoren {

class QtNetworkKindProbe final : public NetworkKindProbe {
 public:
  QtNetworkKindProbe();
  ~QtNetworkKindProbe() override;

  QCoro::Task<NetworkKind> currentKind() override;
  foundation::Stream<NetworkKind> onChange() override { return changes_.stream(); }

 private:
  NetworkKind readKind() const;

  bool hasBackend_ = false;
  QObject context_;
  foundation::StreamController<NetworkKind> changes_;
};

}  // namespace halvoren
