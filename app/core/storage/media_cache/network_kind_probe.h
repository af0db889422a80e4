// NetworkKindProbe: which kind of network the device is on — offline, Wi-Fi or mobile — now and on change.
//
//   NetworkKind now = co_await probe->currentKind();
//   Subscription s = probe->onChange().listen([](NetworkKind k) { … });
//   Stream<NetworkKind> kinds = networkKindStream(probe);   // the current kind, then every change
//
// The one implementation is QtNetworkKindProbe (qt_network_kind_probe.h); tests use FakeNetworkKindProbe.
// Ethernet, VPN and every other non-mobile link count as Wi-Fi, so on a desktop the mobile rule never
// applies. UI thread only.
#pragma once

#include "app/core/storage/media_cache/media_autoload_policy.h"

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

// A connection the system reports.
enum class ConnectionType { none, wifi, mobile, ethernet, vpn, bluetooth, other };

// No connection (or only "none") → offline; any mobile connection → mobile; otherwise Wi-Fi.
NetworkKind networkKindOf(const QList<ConnectionType>& connections);

class NetworkKindProbe {
 public:
  virtual ~NetworkKindProbe() = default;
  // The kind of the current connections; Wi-Fi when the system cannot be asked.
  virtual QCoro::Task<NetworkKind> currentKind() = 0;
  // The kind after every change the system reports; never carries errors.
  virtual foundation::Stream<NetworkKind> onChange() = 0;
};

// The first value is currentKind(), the further ones come from onChange().
foundation::Stream<NetworkKind> networkKindStream(std::shared_ptr<NetworkKindProbe> probe);

}  // namespace halvoren
