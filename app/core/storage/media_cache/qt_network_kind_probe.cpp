#include "app/core/storage/media_cache/qt_network_kind_probe.h"

#include <QtNetwork/QNetworkInformation>

namespace halvoren {

QtNetworkKindProbe::QtNetworkKindProbe() {
  hasBackend_ = QNetworkInformation::instance() != nullptr || QNetworkInformation::loadDefaultBackend();
  auto* info = QNetworkInformation::instance();
  if (!hasBackend_ || !info) {
    hasBackend_ = false;
    return;
  }
  auto report = [this] { changes_.add(readKind()); };
  QObject::connect(info, &QNetworkInformation::reachabilityChanged, &context_, report);
  QObject::connect(info, &QNetworkInformation::transportMediumChanged, &context_, report);
}

QtNetworkKindProbe::~QtNetworkKindProbe() = default;

NetworkKind QtNetworkKindProbe::readKind() const {
  auto* info = hasBackend_ ? QNetworkInformation::instance() : nullptr;
  if (!info) return NetworkKind::wifi;
  // An unknown reachability is not evidence of being offline.
  if (info->reachability() == QNetworkInformation::Reachability::Disconnected) {
    return networkKindOf({ConnectionType::none});
  }
  switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Cellular:
      return networkKindOf({ConnectionType::mobile});
    case QNetworkInformation::TransportMedium::Ethernet:
      return networkKindOf({ConnectionType::ethernet});
    case QNetworkInformation::TransportMedium::Bluetooth:
      return networkKindOf({ConnectionType::bluetooth});
    case QNetworkInformation::TransportMedium::WiFi:
      return networkKindOf({ConnectionType::wifi});
    default:
      return networkKindOf({ConnectionType::other});
  }
}

QCoro::Task<NetworkKind> QtNetworkKindProbe::currentKind() { co_return readKind(); }

}  // namespace halvoren
