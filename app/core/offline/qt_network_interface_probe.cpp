#include "app/core/offline/qt_network_interface_probe.h"

#include <QtNetwork/QNetworkInformation>

namespace halvoren {

namespace {

QNetworkInformation* networkInformation() {
  if (!QNetworkInformation::instance()) {
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  }
  return QNetworkInformation::instance();
}

bool hasConnection(QNetworkInformation::Reachability reachability) {
  return reachability != QNetworkInformation::Reachability::Disconnected;
}

}  // namespace

QtNetworkInterfaceProbe::QtNetworkInterfaceProbe() {
  if (auto* info = networkInformation()) {
    connection_ = QObject::connect(info, &QNetworkInformation::reachabilityChanged,
                                   [this](QNetworkInformation::Reachability reachability) {
                                     const int value = static_cast<int>(reachability);
                                     if (lastReachability_ == value) return;
                                     lastReachability_ = value;
                                     changes_.add(hasConnection(reachability));
                                   });
  }
}

QtNetworkInterfaceProbe::~QtNetworkInterfaceProbe() { QObject::disconnect(connection_); }

QCoro::Task<bool> QtNetworkInterfaceProbe::isOnline() {
  auto* info = networkInformation();
  co_return info ? hasConnection(info->reachability()) : true;
}

}  // namespace halvoren
