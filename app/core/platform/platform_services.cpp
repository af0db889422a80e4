#include "app/core/platform/platform_services.h"

#include <QtWidgets/QApplication>

namespace halvoren {

QCoro::Task<> ScreenWakelock::apply(bool) { co_return; }

QCoro::Task<> WindowAttention::invoke(QString) { co_return; }

QCoro::Task<LocationFix> LocationService::currentPosition() const { co_return LocationFix{}; }

QCoro::Task<> AlertSignal::incomingMessage() {
  try {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
  } catch (...) {
  }
  co_return;
}

const foundation::Provider<std::shared_ptr<WindowAttention>> windowAttentionProvider =
    foundation::Provider<std::shared_ptr<WindowAttention>>::keepAlive(
        QStringLiteral("windowAttentionProvider"),
        [](foundation::Ref&) { return std::make_shared<WindowAttention>(); });

const foundation::Provider<std::shared_ptr<const LocationService>> locationServiceProvider =
    foundation::Provider<std::shared_ptr<const LocationService>>::keepAlive(
        QStringLiteral("locationServiceProvider"),
        [](foundation::Ref&) { return std::make_shared<const LocationService>(); });

}  // namespace halvoren
