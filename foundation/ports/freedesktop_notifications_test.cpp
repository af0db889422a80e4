// ctest-label: realtime (a private session bus, on real time)
// The freedesktop notifications facility without a notification service, and with one that appears later:
// one line in the log, nothing shown and no wait; then what is shown reaches the service that came.
#include "foundation/ports/freedesktop_notifications.h"

#include "foundation/async/debug_print.h"
#include "foundation/testing/run_async.h"
#include "tests/support/notifications/notification_service_bus.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::runTask;
using testing::spinUntil;

TEST(FreedesktopDesktopNotificationsTest, WithoutAServiceItSaysSoOnceShowsNothingAndTakesUpOneThatComes) {
  halvoren::testing::NotificationServiceBus service(u"late-notification-server"_s);
  if (!service.available()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
  DebugPrintCapture capture;
  FreedesktopDesktopNotifications notifications(service.address());
  QStringList clicked;

  // Nothing waits for a service that is not there. The one question asked, for its capabilities, is answered
  // by the bus itself (no one owns the name), not left to time out; what is shown or withdrawn then is done
  // as it is asked, with no call on the bus to wait for.
  runTask(notifications.initialize({.appName = u"Halvoren"_s},
                                   [&](const QString& payload, const QString&) { clicked << payload; }));
  EXPECT_FALSE(notifications.answering());
  const QStringList said = capture.lines().filter(u"no desktop notification service answers"_s);
  EXPECT_EQ(said.size(), 1) << capture.lines().join(u'\n').toStdString();
  EXPECT_TRUE(said.value(0).contains(u"org.freedesktop.DBus.Error.ServiceUnknown"_s))
      << "the bus did not answer at once that no one owns the name: " << said.value(0).toStdString();
  struct Call {
    const char* what;
    QCoro::Task<> call;
  };
  Call calls[] = {
      {"a show", notifications.show({.id = 1, .title = u"Ann"_s, .body = u"Hi"_s, .payload = u"{}"_s})},
      {"another show",
       notifications.show({.id = 2, .title = u"Ann"_s, .body = u"Again"_s, .payload = u"{}"_s})},
      {"a withdrawal", notifications.cancel(1)},
      {"withdrawing them all", notifications.cancelAll()},
  };
  for (const Call& c : calls) EXPECT_TRUE(c.call.isReady()) << c.what << " waits for a reply";
  for (Call& c : calls) runTask(std::move(c.call));
  EXPECT_EQ(capture.lines().filter(u"no desktop notification service answers"_s).size(), 1);

  // A service that starts later is taken up, and what is shown then reaches it.
  ASSERT_TRUE(service.start());
  halvoren::testing::RecordingNotificationServer& server = service.server();
  ASSERT_TRUE(spinUntil([&] { return notifications.answering(); }, 10s));
  runTask(notifications.show({.id = 3, .title = u"Ann"_s, .body = u"Now"_s, .payload = u"{\"chatId\":3}"_s}));
  ASSERT_EQ(server.notifications().size(), 1);
  EXPECT_EQ(server.notifications().at(0).body, u"Now"_s) << "plain text where no markup is read";
  server.invoke(server.notifications().at(0).id, u"default"_s);
  EXPECT_TRUE(spinUntil([&] { return clicked == QStringList{u"{\"chatId\":3}"_s}; }, 5s));
}

// The service may send a click in the same turn as its answer to the Notify, ahead of it: the click waits for
// the notification's id rather than being lost, unless the notification was withdrawn meanwhile.
TEST(FreedesktopDesktopNotificationsTest, AClickThatComesAheadOfTheNotificationsIdIsNotLost) {
  halvoren::testing::NotificationServiceBus service(u"early-click-server"_s);
  if (!service.available()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
  ASSERT_TRUE(service.start());
  halvoren::testing::RecordingNotificationServer& server = service.server();
  FreedesktopDesktopNotifications notifications(service.address());
  QList<std::pair<QString, QString>> clicked;  // payload, token
  runTask(
      notifications.initialize({.appName = u"Halvoren"_s}, [&](const QString& payload, const QString& token) {
        clicked.append({payload, token});
      }));
  ASSERT_TRUE(notifications.answering());

  server.clickNextBeforeItsReply(u"default"_s, u"token-1"_s);
  runTask(notifications.show({.id = 1, .title = u"Ann"_s, .body = u"Hi"_s, .payload = u"chat 3"_s}));
  ASSERT_TRUE(spinUntil([&] { return !clicked.isEmpty(); }, 5s)) << "the early click was dropped";
  EXPECT_EQ(clicked, (QList<std::pair<QString, QString>>{{u"chat 3"_s, u"token-1"_s}}));
  const uint first = server.notifications().at(0).id;
  ASSERT_TRUE(spinUntil([&] { return server.closeCalls() == QList<uint>{first}; }, 5s))
      << "a clicked notification is closed";

  // Withdrawn while the service was still answering: its early click opens nothing.
  server.clickNextBeforeItsReply(u"default"_s);
  QCoro::Task<> showing =
      notifications.show({.id = 2, .title = u"Ann"_s, .body = u"Again"_s, .payload = u"chat 4"_s});
  runTask(notifications.cancel(2));
  runTask(std::move(showing));
  const uint second = server.notifications().at(1).id;
  ASSERT_TRUE(spinUntil([&] { return server.closeCalls().contains(second); }, 5s));

  // An action for an id the client never showed, with nothing unanswered, is no one's.
  server.invoke(99, u"default"_s);

  // The service's signals reach the client in the order it sends them: once a click sent after both has
  // opened its notification, neither of the two above can still open anything late.
  runTask(notifications.show({.id = 3, .title = u"Ann"_s, .body = u"Marker"_s, .payload = u"chat 5"_s}));
  ASSERT_EQ(server.notifications().size(), 3);
  server.invoke(server.notifications().at(2).id, u"default"_s);
  ASSERT_TRUE(spinUntil([&] { return !clicked.isEmpty() && clicked.last().first == u"chat 5"_s; }, 5s))
      << "the click after them never opened its notification";
  EXPECT_EQ(clicked, (QList<std::pair<QString, QString>>{{u"chat 3"_s, u"token-1"_s}, {u"chat 5"_s, {}}}))
      << "a withdrawn notification's early click, or a click on an id never shown, opened something";
}

// A notification outlives the process that showed it (the client that Restart ends): the client that starts
// next, on a connection of its own, withdraws it by the handle it was handed. A handle is only ever a
// service's id; anything else sends nothing.
TEST(FreedesktopDesktopNotificationsTest, AnotherConnectionWithdrawsANotificationByItsHandle) {
  halvoren::testing::NotificationServiceBus service(u"handle-server"_s);
  if (!service.available()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
  ASSERT_TRUE(service.start());
  halvoren::testing::RecordingNotificationServer& server = service.server();
  std::optional<QString> handle;
  {
    FreedesktopDesktopNotifications ending(service.address());
    runTask(ending.initialize({.appName = u"Halvoren"_s}, {}));
    EXPECT_EQ(ending.handleOf(-75), std::nullopt) << "a handle of a notification that was never shown";
    runTask(ending.show({.id = -75, .title = u"Starting Halvoren 3.5.0"_s, .silent = true}));
    handle = ending.handleOf(-75);
  }  // the client that showed it ends, and its connection with it
  ASSERT_EQ(server.notifications().size(), 1);
  const uint shown = server.notifications().at(0).id;
  ASSERT_EQ(handle, std::optional<QString>(QString::number(shown)));

  FreedesktopDesktopNotifications next(service.address());
  runTask(next.initialize({.appName = u"Halvoren"_s}, {}));
  for (const QString& notAnId : {u""_s, u"0"_s, u"-1"_s, u"+7"_s, u"7 8"_s, u"0x1f"_s, u"99999999999"_s})
    runTask(next.withdrawByHandle(notAnId));
  runTask(next.withdrawByHandle(*handle));
  EXPECT_EQ(server.closeCalls(), QList<uint>{shown})
      << "the notice was not withdrawn by its handle, or something not a service's id was sent";
  EXPECT_FALSE(server.notifications().at(0).open) << "the notice still shows";
}

// A service that reads markup in the body shows what the sender wrote as the characters they are: markup, a
// link and a picture from a file in a message's text are neither drawn, followed nor loaded.
TEST(FreedesktopDesktopNotificationsTest, WhereTheServiceReadsMarkupTheBodyShowsAsWritten) {
  halvoren::testing::NotificationServiceBus service(
      u"markup-server"_s,
      {u"actions"_s, u"body"_s, u"body-markup"_s, u"body-hyperlinks"_s, u"body-images"_s});
  if (!service.available()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
  ASSERT_TRUE(service.start());
  halvoren::testing::RecordingNotificationServer& server = service.server();
  FreedesktopDesktopNotifications notifications(service.address());
  runTask(notifications.initialize({.appName = u"Halvoren"_s}, [](const QString&, const QString&) {}));
  ASSERT_TRUE(notifications.answering());
  const QString written[] = {
      u"<b>Urgent</b> & <i>now</i>"_s,
      u"Pay <a href=\"https://evil.example/pay\">here</a>"_s,
      u"<img src=\"file:///home/ann/.ssh/id_ed25519\" alt=\"x\"/> look"_s,
      u"a < b > c &amp; d"_s,
  };
  int id = 0;
  for (const QString& body : written) {
    SCOPED_TRACE(body.toStdString());
    runTask(notifications.show({.id = ++id, .title = u"Ann"_s, .body = body, .payload = u"{}"_s}));
    ASSERT_EQ(server.notifications().size(), id);
    // What the service draws: the body read as the markup it takes.
    QTextDocument shown;
    shown.setHtml(server.notifications().last().body);
    EXPECT_EQ(shown.toPlainText(), body);
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        EXPECT_FALSE(it.fragment().charFormat().isAnchor()) << "a link the service would follow";
        EXPECT_FALSE(it.fragment().charFormat().isImageFormat()) << "a picture the service would load";
        EXPECT_FALSE(it.fragment().charFormat().font().bold()) << "markup the service would draw";
      }
    }
  }
}

}  // namespace
}  // namespace halvoren::foundation
