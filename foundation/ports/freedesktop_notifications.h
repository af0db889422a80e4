// FreedesktopDesktopNotifications: desktop notifications through the desktop's notification service on the
// session bus (org.freedesktop.Notifications): Notify with the application's name and icon (the settings'
// file), the given picture as the "image-path" hint, the title, the body and the action "default" where the
// service offers actions; CloseNotification to withdraw one; ActionInvoked for a click (with the activation
// token the service may send just before it) and NotificationClosed for a notification the service or the
// user removed.
//
//   auto notifications = std::make_shared<FreedesktopDesktopNotifications>();    // the session bus
//   auto onTestBus = std::make_shared<FreedesktopDesktopNotifications>(bus.address());
//   co_await notifications->initialize(settings, onClick);    // reads the service's capabilities once
//
// No part waits on the bus: every call is asynchronous. When no service answers at initialisation, one line
// says so in the log, shows do nothing, and a service that appears later on the bus is taken up then. A
// click reaches the handler only for a notification this object showed and still has on screen, and only
// with the payload it was shown with. The body goes as plain text (escaped where the service reads markup).
// A click on a notification of a process that has ended reaches nobody, so there is no launch payload. UI
// thread only.
#pragma once

#include "foundation/ports/desktop_notifications.h"

#include <memory>

namespace halvoren::foundation {

class FreedesktopDesktopNotifications final : public DesktopNotifications {
 public:
  // `busAddress` empty: the session bus.
  explicit FreedesktopDesktopNotifications(QString busAddress = {});
  ~FreedesktopDesktopNotifications() override;

  QCoro::Task<> initialize(DesktopNotificationSettings settings, ActivationHandler onActivated) override;
  QCoro::Task<> show(DesktopNotification notification) override;
  QCoro::Task<> cancel(int id) override;
  QCoro::Task<> cancelAll() override;
  // The service's id of the notification, in decimal: the service closes a notification by its id for any
  // caller on the bus, whichever connection showed it.
  std::optional<QString> handleOf(int id) const override;
  QCoro::Task<> withdrawByHandle(QString handle) override;
  QCoro::Task<std::optional<QString>> launchPayload() override;

  // Whether a notification service has answered (its capabilities are read); false before initialize().
  bool answering() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace halvoren::foundation
