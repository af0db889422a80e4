#include "foundation/ports/desktop_notifications.h"

#include "foundation/async/debug_print.h"

#ifdef _WIN32
#include "foundation/ports/tray_notifications.h"
#else
#include "foundation/ports/freedesktop_notifications.h"
#endif

namespace halvoren::foundation {

std::shared_ptr<DesktopNotifications> systemDesktopNotifications() {
#ifdef _WIN32
  return std::make_shared<TrayDesktopNotifications>();
#else
  return std::make_shared<FreedesktopDesktopNotifications>();
#endif
}

std::optional<QString> DesktopNotifications::handleOf(int) const { return std::nullopt; }

QCoro::Task<> DesktopNotifications::withdrawByHandle(QString) { co_return; }

QCoro::Task<> LoggingDesktopNotifications::initialize(DesktopNotificationSettings settings,
                                                      ActivationHandler) {
  debugPrint(QStringLiteral("[notifications] no desktop notification facility; logging for ") +
             settings.appName);
  co_return;
}

QCoro::Task<> LoggingDesktopNotifications::show(DesktopNotification notification) {
  // The body is message text: only its length is printed.
  debugPrint(QStringLiteral("[notifications] would show id=%1 bodyLength=%2")
                 .arg(notification.id)
                 .arg(notification.body.size()));
  co_return;
}

QCoro::Task<> LoggingDesktopNotifications::cancel(int) { co_return; }

QCoro::Task<> LoggingDesktopNotifications::cancelAll() { co_return; }

QCoro::Task<std::optional<QString>> LoggingDesktopNotifications::launchPayload() { co_return std::nullopt; }

}  // namespace halvoren::foundation
