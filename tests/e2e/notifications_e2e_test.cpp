// Desktop notifications on a real notification service: the first demo user's client runs on a session bus
// with the recording notification service (as a desktop's daemon), and its window is not the active one when
// the second user writes. The service records one notification with the sender's name and the text; invoking
// its action, as a click on it does, brings the window forward with that chat open. Then the same on a bus
// whose notification service is the desktop's own daemon (dunst): it shows the notification on the screen. A
// window left in front from its start shows the message as the in-app banner instead, with the sender's face.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"
#include "tests/support/notifications/recorder_control.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QImage>

namespace notifications_e2e_test {
namespace {

using halvoren::foundation::Json;

constexpr int kPersonalChatId = 1;
const QString kChatRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kPersonalChatId);

// Whether the trace noted `line` after its first `from` lines.
bool notedAfter(const ClientRun& client, qsizetype from, const QString& line) {
  const QStringList lines = client.trace();
  for (qsizetype i = from; i < lines.size(); ++i) {
    if (lines[i] == line) return true;
  }
  return false;
}

QString textOf(const Json& value) { return QString::fromStdString(value.get<std::string>()); }

// What a body shows: the marks that set a received name or text apart as its own run draw nothing.
QString shownOf(const Json& value) {
  QString text = textOf(value);
  text.remove(QChar(0x2068));
  text.remove(QChar(0x2069));
  return text;
}

// How many notifications dunst on the bus at `address` has on the screen; -1 when it does not answer.
int dunstDisplayed(const QString& address) {
  QProcess dunstctl;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
  dunstctl.setProcessEnvironment(env);
  dunstctl.start(QStringLiteral("dunstctl"), {QStringLiteral("count"), QStringLiteral("displayed")});
  if (!dunstctl.waitForFinished(5000) || dunstctl.exitCode() != 0) return -1;
  bool isNumber = false;
  const int count = QString::fromUtf8(dunstctl.readAllStandardOutput()).trimmed().toInt(&isNumber);
  return isNumber ? count : -1;
}

class NotificationsE2ETest : public TwoClientE2ETest {
 protected:
  NotificationsE2ETest() : TwoClientE2ETest(QStringLiteral("notifications")) {}

  // Starts both clients, the first with the recording notification service, and signs the two demo users in;
  // the address of the first client's notification bus.
  ::testing::AssertionResult startBothRecordingTheFirst(ClientRun& a, ClientRun& b, QString* address) {
    a.setNotifications(ClientRun::Notifications::recording);
    if (!a.start() || !b.start()) return ::testing::AssertionFailure() << "a client did not start";
    if (auto r = stepsA_.signIn(a, kDemoPhoneDigits, kDemoPhone); !r) return r;
    if (auto r = stepsB_.signIn(b, kSecondDemoPhoneDigits, kSecondDemoPhone); !r) return r;
    *address = a.notificationBusAddress();
    if (address->isEmpty()) return ::testing::AssertionFailure() << E2ESteps::describe(a);
    return ::testing::AssertionSuccess();
  }

  // Turns the first user's window away, has the second user send `text` in their chat, and waits until the
  // backend holds it; its id.
  std::optional<qint64> sendWhileAway(ClientRun& a, ClientRun& b, const QString& text) {
    const qsizetype beforeAway = a.traceLines();
    if (!displayA_.focusElsewhere()) return std::nullopt;
    if (!eventually([&] { return notedAfter(a, beforeAway, QStringLiteral("application inactive")); },
                    10000)) {
      ADD_FAILURE() << "the window stayed active\n" << E2ESteps::describe(a);
      return std::nullopt;
    }
    if (!stepsB_.clickOn(b, kChatRow) || !stepsB_.typeInto(b, QStringLiteral("composer-field"), text) ||
        !displayB_.key(QStringLiteral("Return")))
      return std::nullopt;
    std::optional<qint64> sent;
    eventually(
        [&] {
          return (sent = backendMessageId(backend_, kPersonalChatId,
                                          [&](const QJsonObject& message) {
                                            return message[QStringLiteral("content")].toString() == text;
                                          }))
              .has_value();
        },
        30000);
    return sent;
  }
};

TEST_F(NotificationsE2ETest, AMessageToAWindowInTheBackgroundIsANotificationWhoseClickOpensTheChat) {
  const QString text = QStringLiteral("Are you coming on Sunday?");
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  QString address;
  ASSERT_TRUE(startBothRecordingTheFirst(a, b, &address));
  halvoren::testing::RecorderControl recorder(address);

  // The first user turns to another program, and the second user writes to them.
  const QString home = a.location();
  const std::optional<qint64> sent = sendWhileAway(a, b, text);
  ASSERT_TRUE(sent) << E2ESteps::describe(b);

  Json shown = Json::array();
  ASSERT_TRUE(eventually(
      [&] {
        shown = recorder.recorded();
        return !shown.empty();
      },
      30000))
      << E2ESteps::describe(a);
  ASSERT_EQ(shown.size(), 1u) << shown.dump();
  const Json& notification = shown[0];
  EXPECT_EQ(textOf(notification["appName"]), QStringLiteral("Halvoren"));
  EXPECT_TRUE(textOf(notification["body"]).contains(QStringLiteral("Мария"))) << notification.dump();
  EXPECT_TRUE(shownOf(notification["body"]).endsWith(text)) << notification.dump();
  EXPECT_TRUE(textOf(notification["summary"]).contains(QStringLiteral("Мария"))) << notification.dump();
  EXPECT_EQ(notification["actions"][0], "default") << notification.dump();
  // The application's icon goes with it, as a picture file the client wrote.
  const QUrl icon(textOf(notification["appIcon"]));
  ASSERT_TRUE(icon.isLocalFile()) << notification.dump();
  EXPECT_FALSE(QImage(icon.toLocalFile()).isNull()) << notification.dump();
  EXPECT_EQ(a.location(), home) << "nothing opened before the click";
  stepsA_.keep(a, QStringLiteral("1-in-the-background"));

  // A click on it: the window comes forward with the chat open and the message in it. The person's pointer
  // crosses the window on its way to the notification above it (with no window manager, the X server lets a
  // window take the focus only with a time no older than the last focus change, and the client knows the
  // time from the events it gets).
  const qsizetype beforeClick = a.traceLines();
  ASSERT_TRUE(displayA_.movePointer(QPoint(900, 300)));
  ASSERT_TRUE(displayA_.movePointer(QPoint(1100, 80)));
  ASSERT_TRUE(recorder.invoke(notification["id"].get<uint>(), QStringLiteral("default"), QString()));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("message-list-view/row-msg-srv-%1").arg(*sent), 30000))
      << E2ESteps::describe(a);
  EXPECT_TRUE(a.widget(QStringLiteral("chat-detail-%1").arg(kPersonalChatId))) << E2ESteps::describe(a);
  EXPECT_TRUE(
      eventually([&] { return notedAfter(a, beforeClick, QStringLiteral("application active")); }, 10000))
      << "the window is the active one again\n"
      << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("2-opened-from-the-notification"));
  EXPECT_EQ(recorder.recorded().size(), 1u) << "one notification for the one message";
}

// The first user's window is in front from its start and stays there, on the chats list: the second user's
// message is the in-app banner with her face, and nothing goes to the desktop's notification service.
TEST_F(NotificationsE2ETest, AWindowInFrontFromItsStartShowsAMessageAsABannerWithTheSendersFace) {
  const QString text = QStringLiteral("The keys are at the front desk");
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  QString address;
  ASSERT_TRUE(startBothRecordingTheFirst(a, b, &address));
  halvoren::testing::RecorderControl recorder(address);

  ASSERT_TRUE(stepsB_.clickOn(b, kChatRow) && stepsB_.typeInto(b, QStringLiteral("composer-field"), text) &&
              displayB_.key(QStringLiteral("Return")));
  const std::optional<QRect> banner = a.waitForWidget(QStringLiteral("incoming-message-banner"), 30000);
  ASSERT_TRUE(banner) << "no banner; the desktop got " << recorder.recorded().dump() << '\n'
                      << E2ESteps::describe(a);
  EXPECT_TRUE(a.spokenName(QStringLiteral("incoming-message-banner"))
                  .value_or(QString())
                  .contains(QStringLiteral("Мария")))
      << E2ESteps::describe(a);
  // Her photo, as her chat row shows it, once it has come.
  const bool face = eventually(
      [&] {
        const QRect at = a.widget(QStringLiteral("incoming-message-banner")).value_or(*banner);
        for (const ClientRun::Picture& picture : a.pictures(at)) {
          if (picture.state == QStringLiteral("image")) return true;
        }
        return false;
      },
      15000);
  stepsA_.keep(a, QStringLiteral("4-a-banner-in-front"));
  EXPECT_TRUE(face) << "the banner shows no photo\n" << E2ESteps::describe(a);
  EXPECT_TRUE(recorder.recorded().empty()) << recorder.recorded().dump();
}

TEST_F(NotificationsE2ETest, TheDesktopsNotificationDaemonShowsIt) {
  if (QStandardPaths::findExecutable(QStringLiteral("dunst")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("dunstctl")).isEmpty() ||
      !ClientRun::missingTools(ClientRun::Keyring::unlocked).isEmpty())
    GTEST_SKIP() << "end-to-end run skipped: no dunst or gnome-keyring (scripts/install-deps installs them)";
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::unlocked);
  a.setNotifications(ClientRun::Notifications::desktopDaemon);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_TRUE(a.start() && b.start());
  ASSERT_TRUE(stepsA_.signIn(a, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(stepsB_.signIn(b, kSecondDemoPhoneDigits, kSecondDemoPhone));
  ASSERT_TRUE(sendWhileAway(a, b, QStringLiteral("See you at the rehearsal"))) << E2ESteps::describe(b);
  const QString address = a.notificationBusAddress();
  ASSERT_FALSE(address.isEmpty()) << E2ESteps::describe(a);
  ASSERT_TRUE(eventually([&] { return dunstDisplayed(address) == 1; }, 30000))
      << dunstDisplayed(address) << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("3-shown-by-the-desktops-daemon"));
}

}  // namespace
}  // namespace notifications_e2e_test
