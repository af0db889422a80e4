// DesktopNotifications: the system's desktop notifications — show one with a title, a body, a JSON payload and
// a sound, withdraw one or all, and hear which one the user clicked.
//
//   notifications->initialize({.appName = u"Halvoren"_s, .appUserModelId = u"Halvoren.Desktop"_s,
//                              .activatorGuid = guid},
//                             [](const QString& payload, const QString& token) { raise(token); open(payload); });
//   co_await notifications->show({.id = 41, .title = u"Ann"_s, .body = u"Hi"_s, .payload = json});
//   co_await notifications->cancel(41);
//   std::optional<QString> handle = notifications->handleOf(41);   // for the process that starts next
//   co_await notifications->withdrawByHandle(*handle);               // in that process
//   auto system = systemDesktopNotifications();      // what this platform has
//
// On Linux, FreedesktopDesktopNotifications (freedesktop_notifications.h) speaks to the desktop's
// notification service on the session bus; on Windows, TrayDesktopNotifications (tray_notifications.h) shows
// the notification area's balloon or toast. LoggingDesktopNotifications prints what it would show, for a build
// with neither. FakeDesktopNotifications (fake_desktop_notifications.h) records calls for tests. UI thread only;
// the activation handler is called on the UI thread.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {

struct DesktopNotificationSettings {
  QString appName;
  QString appUserModelId;
  QString activatorGuid;
  // A picture file of the application's icon, shown with every notification where the desktop shows one;
  // empty: the desktop's default.
  QString appIconPath;
  bool operator==(const DesktopNotificationSettings&) const = default;
};

struct DesktopNotification {
  int id = 0;
  QString title;
  QString body;
  QString payload;  // handed back on a click
  QString sound;    // a system sound name; empty for the default
  bool silent = false;
  std::optional<QString> groupKey;
  // A picture file for the notification (the sender's avatar); without one only the application's icon.
  std::optional<QString> iconPath;
  bool operator==(const DesktopNotification&) const = default;
};

class DesktopNotifications {
 public:
  // The payload of the clicked notification, and the token with which the desktop lets the window that the
  // click should bring forward take the focus (empty when the desktop gave none).
  using ActivationHandler = std::function<void(const QString& payload, const QString& activationToken)>;

  virtual ~DesktopNotifications() = default;

  // Registers the application with the facility; `onActivated` gets the payload of each clicked
  // notification. Throws when the facility refuses.
  virtual QCoro::Task<> initialize(DesktopNotificationSettings settings, ActivationHandler onActivated) = 0;
  // Throws when the notification could not be shown.
  virtual QCoro::Task<> show(DesktopNotification notification) = 0;
  virtual QCoro::Task<> cancel(int id) = 0;
  virtual QCoro::Task<> cancelAll() = 0;
  // How another process of this user (the client that starts after this one has ended) can name notification
  // `id` to withdraw it; none while it does not show, or where only the process that showed a notification
  // can withdraw it (the notification area).
  virtual std::optional<QString> handleOf(int id) const;
  // Withdraws a notification another process showed, by the handle it gave; nothing where there are no
  // handles, or for one not of their shape. Throws when the facility refuses.
  virtual QCoro::Task<> withdrawByHandle(QString handle);
  // The payload of the notification whose click started this process; none when something else started it.
  virtual QCoro::Task<std::optional<QString>> launchPayload() = 0;
};

// What this platform has: the freedesktop service on Linux, the notification area on Windows.
std::shared_ptr<DesktopNotifications> systemDesktopNotifications();

// Prints "[notifications] would show …" lines instead of showing anything; never fails.
class LoggingDesktopNotifications final : public DesktopNotifications {
 public:
  QCoro::Task<> initialize(DesktopNotificationSettings settings, ActivationHandler onActivated) override;
  QCoro::Task<> show(DesktopNotification notification) override;
  QCoro::Task<> cancel(int id) override;
  QCoro::Task<> cancelAll() override;
  QCoro::Task<std::optional<QString>> launchPayload() override;
};

}  // namespace halvoren::foundation
