// FreedesktopNotificationSignals: the receiver of the notification service's signals for
// FreedesktopDesktopNotifications (QtDBus delivers signals only to slots). Private to that class.
//
//   bus.connect(service, path, interface, u"ActionInvoked"_s, receiver, SLOT(actionInvoked(uint, QString)));
//
// UI thread only.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

namespace halvoren::foundation {

class FreedesktopNotificationSignals : public QObject {
  Q_OBJECT

 public:
  std::function<void(uint id, const QString& action)> onAction;
  std::function<void(uint id, const QString& token)> onActivationToken;
  std::function<void(uint id)> onClosed;
  std::function<void()> onServiceRegistered;

 public Q_SLOTS:
  void actionInvoked(uint id, const QString& action) {
    if (onAction) onAction(id, action);
  }
  void activationToken(uint id, const QString& token) {
    if (onActivationToken) onActivationToken(id, token);
  }
  void notificationClosed(uint id, uint reason) {
    Q_UNUSED(reason);
    if (onClosed) onClosed(id);
  }
  void serviceRegistered(const QString&) {
    if (onServiceRegistered) onServiceRegistered();
  }
};

}  // namespace halvoren::foundation
