#include "foundation/ports/desktop_notifications.h"

#include "foundation/async/debug_print.h"

namespace halvoren::foundation {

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
