// The real client and the local test backend under a virtual X server, driven by the keyboard alone: the demo
// user signs in (Tab to each control, Space on the consents, Return on the buttons), opens a chat from the
// chats list with the arrow keys, sends a message of two lines (Shift+Return between them), opens the
// message's menu from the keyboard and closes it with Escape, then logs out through Settings and the
// confirmation dialog. At each step the control that has the keyboard shows the accent focus ring in the
// screenshot kept (e2e-keyboard-*.png in the build folder).

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QJsonObject>
#include <QtGui/QColor>
#include <QtGui/QImage>

namespace {

// The light theme's accent, the colour of the focus ring.
const QColor kAccent(0x6E, 0x4F, 0xE0);

class KeyboardE2ETest : public OneClientE2ETest {
 protected:
  KeyboardE2ETest() : OneClientE2ETest(QStringLiteral("keyboard")) {}

  ::testing::AssertionResult press(ClientRun& client, const QString& key) {
    return steps_.press(client, key);
  }
  ::testing::AssertionResult moveTo(ClientRun& client, const QString& path,
                                    const QString& key = QStringLiteral("Tab"), int presses = 60) {
    return steps_.moveFocusTo(client, path, key, presses);
  }
  ::testing::AssertionResult waitForFocus(ClientRun& client, const QString& path) {
    return steps_.waitForFocus(client, path);
  }
  // Comes home by keyboard, keeping the announcement with its ring on the way.
  ::testing::AssertionResult arriveHomeByKeyboard(ClientRun& client) {
    return steps_.arriveHomeByKeyboard(
        client, [&] { return keepWithRing(client, QStringLiteral("3b-announcement")); });
  }

  // Keeps the step's screenshot and checks that the focused control is drawn with the ring: the accent runs
  // along the inside of its top edge.
  ::testing::AssertionResult keepWithRing(ClientRun& client, const QString& step) {
    steps_.keep(client, step);
    const QString focused = client.focused();
    const std::optional<QRect> box = client.widget(focused);
    if (!box) return ::testing::AssertionFailure() << "no place for " << focused.toStdString();
    const QImage shot(
        QDir::current().filePath(QStringLiteral("e2e-keyboard-") + step + QStringLiteral(".png")));
    if (shot.isNull()) return ::testing::AssertionFailure() << "no screenshot of " << step.toStdString();
    int accent = 0;
    int seen = 0;
    for (int x = box->left() + box->width() / 4; x < box->right() - box->width() / 4; ++x) {
      for (int y = box->top(); y <= box->top() + 3; ++y) {
        if (!shot.rect().contains(x, y)) continue;
        const QColor px = shot.pixelColor(x, y);
        ++seen;
        accent += std::abs(px.red() - kAccent.red()) + std::abs(px.green() - kAccent.green()) +
                      std::abs(px.blue() - kAccent.blue()) <
                  60;
      }
    }
    if (seen == 0 || accent * 4 < seen)
      return ::testing::AssertionFailure() << "no focus ring on " << focused.toStdString() << " in "
                                           << step.toStdString() << " (" << accent << " of " << seen << ")";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(KeyboardE2ETest, SignInOpenAChatSendTwoLinesUseTheMessageMenuAndLogOutByKeyboardAlone) {
  ClientRun client(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::unlocked);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  // The window that opens is the active one, as a desktop's window manager makes it.
  ASSERT_TRUE(display_.focusWindow(QStringLiteral("Halvoren")));

  // Sign in.
  ASSERT_TRUE(moveTo(client, QStringLiteral("welcome-sign-in")));
  EXPECT_TRUE(keepWithRing(client, QStringLiteral("1-welcome")));
  ASSERT_TRUE(press(client, QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/auth/phone"))) << E2ESteps::describe(client);
  ASSERT_TRUE(waitForFocus(client, QStringLiteral("phone-entry-field")));
  ASSERT_TRUE(display_.type(kDemoPhoneDigits));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(moveTo(client, QStringLiteral("documents-card-item-%1/document-consent-checkbox").arg(i)));
    if (i == 0) {
      EXPECT_TRUE(keepWithRing(client, QStringLiteral("2-consent")));
    }
    ASSERT_TRUE(press(client, QStringLiteral("space")));
  }
  ASSERT_TRUE(moveTo(client, QStringLiteral("phone-entry-submit")));
  EXPECT_TRUE(keepWithRing(client, QStringLiteral("3-submit")));
  ASSERT_TRUE(press(client, QStringLiteral("Return")));
  const std::optional<QString> code = backend_.waitForCode(kDemoPhone, 30000);
  ASSERT_TRUE(code) << backend_.output().constData();
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/auth/otp"))) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.type(*code));
  ASSERT_TRUE(arriveHomeByKeyboard(client));

  // Open the personal chat: to the chats list, Down to its row (the first Down takes the top row), Return.
  ASSERT_TRUE(moveTo(client, QStringLiteral("chat-list-rows")));
  const std::optional<QRect> personal = client.waitForWidget(QStringLiteral("chat-list-rows/row-chat-row-1"));
  ASSERT_TRUE(personal) << E2ESteps::describe(client);
  int above = 0;
  for (const QString& row : client.widgets(QStringLiteral("chat-list-rows/row-chat-row-*"))) {
    const std::optional<QRect> box = client.widget(row);
    above += box && box->top() < personal->top();
  }
  for (int i = 0; i <= above; ++i) ASSERT_TRUE(press(client, QStringLiteral("Down")));
  steps_.keep(client, QStringLiteral("4-chat-row"));
  ASSERT_TRUE(press(client, QStringLiteral("Return")));
  ASSERT_TRUE(waitForFocus(client, QStringLiteral("chat-detail-1/")));
  ASSERT_TRUE(moveTo(client, QStringLiteral("composer-field")));

  // Two lines, sent with Return.
  const QString first = QStringLiteral("Typed without a mouse");
  const QString second = QStringLiteral("and on a second line");
  ASSERT_TRUE(display_.type(first));
  ASSERT_TRUE(press(client, QStringLiteral("shift+Return")));
  ASSERT_TRUE(display_.type(second));
  ASSERT_TRUE(press(client, QStringLiteral("Return")));
  std::optional<qint64> sentChat;
  ASSERT_TRUE(eventually([&] {
    for (qint64 chat = 1; chat <= 12 && !sentChat; ++chat) {
      for (const QJsonObject& m : backendMessages(backend_, chat)) {
        if (m[QStringLiteral("content")].toString() == first + QLatin1Char('\n') + second) sentChat = chat;
      }
    }
    return sentChat.has_value();
  })) << "the two-line message did not reach the backend as written";
  steps_.keep(client, QStringLiteral("5-sent"));

  // The message's menu from the keyboard: to the messages, Up to the newest, Return; Escape closes it.
  ASSERT_TRUE(moveTo(client, QStringLiteral("message-list-view"), QStringLiteral("shift+Tab")));
  ASSERT_TRUE(press(client, QStringLiteral("Up")));
  ASSERT_TRUE(press(client, QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("message-menu"))) << E2ESteps::describe(client);
  ASSERT_TRUE(waitForFocus(client, QStringLiteral("message-menu-row-0")));
  ASSERT_TRUE(press(client, QStringLiteral("Down")));
  EXPECT_TRUE(client.focused().contains(QStringLiteral("message-menu-row-1")))
      << client.focused().toStdString();
  EXPECT_TRUE(keepWithRing(client, QStringLiteral("6-message-menu")));
  ASSERT_TRUE(press(client, QStringLiteral("Escape")));
  ASSERT_TRUE(eventually([&] {
    client.waitForNextListing(500);
    return !client.widget(QStringLiteral("message-menu"));
  })) << "Escape did not close the menu\n"
      << E2ESteps::describe(client);
  EXPECT_TRUE(client.focused().contains(QStringLiteral("message-list-view")))
      << "the keyboard is back on the messages, not " << client.focused().toStdString();
  steps_.keep(client, QStringLiteral("7-menu-closed"));

  // Log out: Settings on the rail (one Tab stop, at the section shown; Down walks it), its log-out row, the
  // dialog's default button.
  ASSERT_TRUE(moveTo(client, QStringLiteral("home-rail-chats")));
  ASSERT_TRUE(moveTo(client, QStringLiteral("home-rail-module-settings"), QStringLiteral("Down"), 20));
  EXPECT_TRUE(keepWithRing(client, QStringLiteral("8-rail-settings")));
  ASSERT_TRUE(press(client, QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(client, QStringLiteral("settings-row-log-out"), QStringLiteral("Tab"), 120));
  EXPECT_TRUE(keepWithRing(client, QStringLiteral("9-log-out-row")));
  ASSERT_TRUE(press(client, QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("halvoren-dialog-primary"))) << E2ESteps::describe(client);
  ASSERT_TRUE(waitForFocus(client, QStringLiteral("halvoren-dialog-primary")));
  EXPECT_TRUE(keepWithRing(client, QStringLiteral("10-log-out-dialog")));
  // Tab stays inside the dialog.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(press(client, QStringLiteral("Tab")));
    EXPECT_TRUE(client.focused().contains(QStringLiteral("halvoren-dialog")))
        << "Tab left the dialog for " << client.focused().toStdString();
  }
  ASSERT_TRUE(moveTo(client, QStringLiteral("halvoren-dialog-primary")));
  ASSERT_TRUE(press(client, QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("11-signed-out"));
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
