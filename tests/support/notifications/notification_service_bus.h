// NotificationServiceBus: a session bus of the test's own with the recording notification service on it,
// what a test of the desktop's notification path sets up before the client shows anything. The service takes
// its name on a connection of its own (`connectionName`, unique per test binary), which is closed again with
// the object, after the service has left the bus.
//
//   NotificationServiceBus service(u"rules-notification-server"_s, {u"actions"_s, u"body"_s});
//   if (!service.available()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
//   ASSERT_TRUE(service.start());
//   FreedesktopDesktopNotifications facility(service.address());
//   spinUntil([&] { return service.server().notifications().size() == 1; }, 5s);
//
// Test equipment. UI thread only.
#pragma once

#include "tests/support/notifications/private_session_bus.h"
#include "tests/support/notifications/recording_notification_server.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtDBus/QDBusConnection>

#include <memory>

namespace halvoren::testing {

class NotificationServiceBus {
 public:
  explicit NotificationServiceBus(QString connectionName,
                                  QStringList capabilities = {QStringLiteral("actions"),
                                                              QStringLiteral("body")});
  ~NotificationServiceBus();
  NotificationServiceBus(const NotificationServiceBus&) = delete;
  NotificationServiceBus& operator=(const NotificationServiceBus&) = delete;

  // False when no dbus-daemon runs the bus (PrivateSessionBus).
  bool available() const { return !bus_.address().isEmpty(); }
  const QString& address() const { return bus_.address(); }
  // Puts the service on the bus; false when the bus refuses its object or its name.
  bool start();
  RecordingNotificationServer& server() { return *server_; }
  const RecordingNotificationServer& server() const { return *server_; }

 private:
  PrivateSessionBus bus_;
  QString connectionName_;
  std::unique_ptr<RecordingNotificationServer> server_;
  bool connected_ = false;
};

}  // namespace halvoren::testing
