#include "app/core/offline/qt_network_interface_probe.h"

#include "foundation/async/clock.h"

#include <QtNetwork/QNetworkInformation>

namespace halvoren {

namespace {

QNetworkInformation* loadedNetworkInformation() {
  if (!QNetworkInformation::instance()) {
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  }
  return QNetworkInformation::instance();
}

bool hasConnection(int reachability) {
  return reachability != static_cast<int>(QNetworkInformation::Reachability::Disconnected);
}

}  // namespace

QtNetworkInterfaceProbe::QtNetworkInterfaceProbe() {
  if (QNetworkInformation::instance()) attach();
}

void QtNetworkInterfaceProbe::loadAfter(foundation::Clock& clock, foundation::Duration delay) {
  if (loadDue() || delay_.isActive()) return;
  delay_ = clock.singleShot(delay, [this] { loadWhenIdle(); });
}

void QtNetworkInterfaceProbe::loadWhenIdle() {
  if (attached_ || idleLoad_) return;
  // A zero-interval timer object (not a queued call) runs when the event loop has nothing else to do: after
  // the paints and calls already queued.
  idleLoad_ = std::make_unique<QTimer>();
  idleLoad_->setSingleShot(true);
  idleLoad_->setInterval(0);
  QObject::connect(idleLoad_.get(), &QTimer::timeout, [this] { attach(); });
  idleLoad_->start();
}

QtNetworkInterfaceProbe::~QtNetworkInterfaceProbe() { QObject::disconnect(connection_); }

void QtNetworkInterfaceProbe::attach() {
  if (attached_) return;
  attached_ = true;
  if (idleLoad_) idleLoad_->stop();
  QNetworkInformation* info = loadedNetworkInformation();
  if (!info) return;
  connection_ = QObject::connect(
      info, &QNetworkInformation::reachabilityChanged,
      [this](QNetworkInformation::Reachability reachability) { report(static_cast<int>(reachability)); });
  const int now = static_cast<int>(info->reachability());
  lastReachability_ = now;
  // A probe that loaded late has answered "connected" so far; a backend that knows better is a change.
  if (idleLoad_ && !hasConnection(now)) changes_.add(false);
}

void QtNetworkInterfaceProbe::report(int reachability) {
  if (lastReachability_ == reachability) return;
  lastReachability_ = reachability;
  changes_.add(hasConnection(reachability));
}

QCoro::Task<bool> QtNetworkInterfaceProbe::isOnline() {
  if (!attached_) co_return true;
  QNetworkInformation* info = QNetworkInformation::instance();
  co_return info ? hasConnection(static_cast<int>(info->reachability())) : true;
}

}  // namespace halvoren
