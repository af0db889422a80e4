// ctest-label: realtime (a private session bus, on real time)
// The freedesktop notifications facility without a notification service, and with one that appears later:
// one line in the log, nothing shown and no wait; then what is shown reaches the service that came.
#include "foundation/ports/freedesktop_notifications.h"

#include "foundation/async/debug_print.h"
#include "foundation/testing/run_async.h"
#include "tests/support/notifications/private_session_bus.h"
#include "tests/support/notifications/recording_notification_server.h"

#include <QtCore/QElapsedTimer>
#include <QtDBus/QDBusConnection>

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::runTask;
using testing::spinUntil;

TEST(FreedesktopDesktopNotificationsTest, WithoutAServiceItSaysSoOnceShowsNothingAndTakesUpOneThatComes) {
  halvoren::testing::PrivateSessionBus bus;
  if (bus.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
  DebugPrintCapture capture;
  FreedesktopDesktopNotifications notifications(bus.address());
  QStringList clicked;

  QElapsedTimer elapsed;
  elapsed.start();
  runTask(notifications.initialize({.appName = u"Halvoren"_s},
                                   [&](const QString& payload, const QString&) { clicked << payload; }));
  runTask(notifications.show({.id = 1, .title = u"Ann"_s, .body = u"Hi"_s, .payload = u"{}"_s}));
  runTask(notifications.show({.id = 2, .title = u"Ann"_s, .body = u"Again"_s, .payload = u"{}"_s}));
  runTask(notifications.cancel(1));
  runTask(notifications.cancelAll());
  EXPECT_LT(elapsed.elapsed(), 3000) << "nothing waits for a service that is not there";
  EXPECT_FALSE(notifications.answering());
  const QStringList said = capture.lines().filter(u"no desktop notification service answers"_s);
  EXPECT_EQ(said.size(), 1) << capture.lines().join(u'\n').toStdString();

  // A service that starts later is taken up, and what is shown then reaches it.
  QDBusConnection serverBus = QDBusConnection::connectToBus(bus.address(), u"late-notification-server"_s);
  {
    halvoren::testing::RecordingNotificationServer server;
    ASSERT_TRUE(server.start(serverBus));
    ASSERT_TRUE(spinUntil([&] { return notifications.answering(); }, 10s));
    runTask(
        notifications.show({.id = 3, .title = u"Ann"_s, .body = u"Now"_s, .payload = u"{\"chatId\":3}"_s}));
    ASSERT_EQ(server.notifications().size(), 1);
    EXPECT_EQ(server.notifications().at(0).body, u"Now"_s) << "plain text where no markup is read";
    server.invoke(server.notifications().at(0).id, u"default"_s);
    EXPECT_TRUE(spinUntil([&] { return clicked == QStringList{u"{\"chatId\":3}"_s}; }, 5s));
  }
  QDBusConnection::disconnectFromBus(u"late-notification-server"_s);
}

}  // namespace
}  // namespace halvoren::foundation
