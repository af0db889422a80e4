// Two real clients and the local test backend, each client on a virtual X server of its own, driven only by
// input events: both demo users sign in by typing their phone and the code the backend printed; the first
// opens the chat with the second and sends a text of two lines; the second's window shows it and replies;
// the first sees the reply. Then a text written while the backend is unreachable: it leads the sender's chat
// list at once and reaches the other user once the backend is back; and an edit, a pin and a delete of the
// first user that the second user's open chat follows. What reached the backend is checked in its records,
// what each user sees in the client's trace and screenshots.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <functional>

namespace {

// The personal chat of the two demo users in the backend's seed.
constexpr int kPersonalChatId = 1;

// The texts of the chat's messages on the backend, oldest first.
QStringList backendTexts(BackendProcess& backend) {
  QStringList texts;
  for (const QJsonObject& message : backendMessages(backend, kPersonalChatId))
    texts << message[QStringLiteral("content")].toString();
  return texts;
}

// The server id of the chat's message with that text, once the backend holds one.
std::optional<qint64> messageId(BackendProcess& backend, const QString& text) {
  return backendMessageId(backend, kPersonalChatId, [&text](const QJsonObject& message) {
    return message[QStringLiteral("content")].toString() == text;
  });
}

// The id of the chat's newest message of that wire type, once the backend holds one.
std::optional<qint64> newestOfType(BackendProcess& backend, const QString& type) {
  std::optional<qint64> found;
  for (const QJsonObject& message : backendMessages(backend, kPersonalChatId)) {
    if (message[QStringLiteral("type")].toString() == type) found = message[QStringLiteral("id")].toInteger();
  }
  return found;
}

// The backend's record of the chat's message; none once it is gone.
std::optional<QJsonObject> backendMessage(BackendProcess& backend, qint64 id) {
  for (const QJsonObject& message : backendMessages(backend, kPersonalChatId)) {
    if (message[QStringLiteral("id")].toInteger() == id) return message;
  }
  return std::nullopt;
}

// The emojis the message carries on the backend.
QStringList reactionsOf(BackendProcess& backend, qint64 id) {
  QStringList emojis;
  if (const std::optional<QJsonObject> message = backendMessage(backend, id)) {
    for (const QJsonValue& r : (*message)[QStringLiteral("reactions")].toArray())
      emojis << r[QStringLiteral("emoji")].toString();
  }
  return emojis;
}

// The chat's row in the chats list, and a message's row in the open chat, as the trace names them.
const QString kChatRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kPersonalChatId);
QString messageRow(qint64 id) { return QStringLiteral("message-list-view/row-msg-srv-%1").arg(id); }

// The message rows listed under a bubble's own key rather than the server's id: texts the client sent.
QStringList localBubbleRows(const ClientRun& client) {
  QStringList rows;
  for (const QString& path : client.widgets(QStringLiteral("message-list-view/row-msg-*"))) {
    if (!path.contains(QStringLiteral("row-msg-srv-"))) rows << path;
  }
  return rows;
}

// The group chat of the seed that both demo users are in.
constexpr int kGroupChatId = 2;
const QString kGroupRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kGroupChatId);

// The rows of an own text's menu in a personal chat (Reply, Copy, Forward, Pin, Edit, Share; then Delete
// apart).
const QString kMenuPin = QStringLiteral("message-menu-row-3");
const QString kMenuEdit = QStringLiteral("message-menu-row-4");
const QString kMenuDelete = QStringLiteral("message-menu-row-6");

// Whether the chat's row stands above every other row of the chat list in the latest listing.
bool leadsTheList(const ClientRun& client, int chatId) {
  const std::optional<QRect> row =
      client.widget(QStringLiteral("chat-list-rows/row-chat-row-%1").arg(chatId));
  if (!row) return false;
  for (const QString& path : client.widgets(QStringLiteral("chat-list-rows/row-chat-row-*"))) {
    const std::optional<QRect> other = client.widget(path);
    if (other && other->top() < row->top()) return false;
  }
  return true;
}

// The text of the chat's message on the backend; none once it is gone.
std::optional<QString> contentOf(BackendProcess& backend, qint64 id) {
  const std::optional<QJsonObject> message = backendMessage(backend, id);
  if (!message) return std::nullopt;
  return (*message)[QStringLiteral("content")].toString();
}

class ChatE2ETest : public TwoClientE2ETest {
 protected:
  ChatE2ETest() : TwoClientE2ETest(QStringLiteral("chat")) {}

  // Starts both clients and signs the first demo user in on `a`, the second on `b`.
  void startAndSignIn(ClientRun& a, ClientRun& b) {
    ASSERT_TRUE(a.start() && b.start());
    ASSERT_TRUE(stepsA_.signIn(a, kDemoPhoneDigits, kDemoPhone));
    ASSERT_TRUE(stepsB_.signIn(b, kSecondDemoPhoneDigits, kSecondDemoPhone));
  }
};

TEST_F(ChatE2ETest, TwoUsersExchangeMessages) {
  const QString firstLine = QStringLiteral("Hello from the first window");
  const QString secondLine = QStringLiteral("and a second line");
  const QString hello = firstLine + QLatin1Char('\n') + secondLine;
  const QString reply = QStringLiteral("Got it, thanks");
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_NO_FATAL_FAILURE(startAndSignIn(a, b));

  // The first user opens the chat from the list and sends a text of two lines: Shift+Enter starts the second,
  // Ctrl+Enter sends.
  ASSERT_TRUE(stepsA_.clickOn(a, kChatRow));
  ASSERT_TRUE(stepsA_.typeInto(a, QStringLiteral("composer-field"), firstLine));
  ASSERT_TRUE(displayA_.key(QStringLiteral("shift+Return")));
  ASSERT_TRUE(displayA_.type(secondLine));
  ASSERT_TRUE(displayA_.key(QStringLiteral("ctrl+Return")));
  std::optional<qint64> sent;
  ASSERT_TRUE(eventually([&] { return (sent = messageId(backend_, hello)).has_value(); }, 30000))
      << backendTexts(backend_).join(QLatin1Char('|')).toStdString() << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("1-sent"));
  // A sent text keeps its bubble's own key on the sender's screen until the chat's history is fetched again,
  // so the first user's row of it is found under whichever key the list holds.
  QString helloRowA;
  ASSERT_TRUE(eventually(
      [&] {
        a.waitForNextListing(1000);
        for (const QString& path : localBubbleRows(a)) helloRowA = path;
        if (a.widget(messageRow(*sent))) helloRowA = messageRow(*sent);
        return !helloRowA.isEmpty();
      },
      10000))
      << E2ESteps::describe(a);

  // Then a photo: the attach sheet, the system's file dialog (the path typed into it), the caption sheet.
  const QString photo = homeA_.filePath(QStringLiteral("choir.png"));
  QImage picture(320, 200, QImage::Format_RGB32);
  picture.fill(QColor(0x5b, 0x8d, 0xef));
  ASSERT_TRUE(picture.save(photo));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("composer-attach")));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("attach-primary")));
  // The dialog is a window of its own whose focus the client's trace does not report: its name field is
  // clicked and typed into without waiting for a listing of the focus.
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("fileNameEdit"))) << E2ESteps::describe(a);
  ASSERT_TRUE(displayA_.key(QStringLiteral("ctrl+a")));  // the field starts with the folder's name
  ASSERT_TRUE(displayA_.type(photo));
  ASSERT_TRUE(displayA_.key(QStringLiteral("Return")));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("media-caption-send"))) << E2ESteps::describe(a);
  std::optional<qint64> image;
  ASSERT_TRUE(eventually(
      [&] { return (image = newestOfType(backend_, QStringLiteral("IMAGE"))).has_value(); }, 30000))
      << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("1-photo"));

  // The second user sees it in the chat, and answers. The new message moves the chat up their list: the
  // row is clicked where the list shows it after that.
  b.waitForNextListing(10000);
  ASSERT_TRUE(stepsB_.clickOn(b, kChatRow));
  ASSERT_TRUE(b.waitForWidget(messageRow(*sent))) << E2ESteps::describe(b);
  ASSERT_TRUE(b.waitForWidget(messageRow(*image))) << E2ESteps::describe(b);
  // The photo opens in the viewer, and Escape closes it again. An incoming bubble stands at the row's leading
  // edge: the click goes 120 px into the row rather than to its middle.
  const std::optional<QRect> photoRow = b.waitForSettledWidget(messageRow(*image));
  ASSERT_TRUE(photoRow);
  ASSERT_TRUE(displayB_.click(QPoint(photoRow->left() + 120, photoRow->center().y())));
  ASSERT_TRUE(b.waitForWidget(QStringLiteral("media-viewer"))) << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("2-viewer"));
  ASSERT_TRUE(displayB_.key(QStringLiteral("Escape")));
  // Clicks wait for a listing without the viewer: one taken while it fades out still shows the chat below.
  ASSERT_TRUE(eventually(
      [&] {
        b.waitForNextListing(1000);
        return b.widgets(QStringLiteral("media-viewer")).isEmpty();
      },
      10000))
      << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("2-received"));
  ASSERT_TRUE(stepsB_.typeInto(b, QStringLiteral("composer-field"), reply));
  ASSERT_TRUE(displayB_.key(QStringLiteral("Return")));
  std::optional<qint64> answered;
  ASSERT_TRUE(eventually([&] { return (answered = messageId(backend_, reply)).has_value(); }, 30000))
      << E2ESteps::describe(b);

  // The first user's open chat shows the answer. The two-line text is drawn on two lines: its bubble stands a
  // line taller than the one-line answer's.
  EXPECT_TRUE(a.waitForWidget(messageRow(*answered))) << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("3-answered"));
  EXPECT_EQ(backendTexts(backend_).count(hello), 1) << "sent once";
  const QString helloRow = a.widget(messageRow(*sent)) ? messageRow(*sent) : helloRowA;
  const std::optional<QRect> twoLines = a.waitForSettledWidget(helloRow);
  const std::optional<QRect> oneLine = a.waitForSettledWidget(messageRow(*answered));
  ASSERT_TRUE(twoLines && oneLine) << E2ESteps::describe(a);
  EXPECT_GE(twoLines->height(), oneLine->height() + 14)
      << "two lines " << twoLines->height() << " px, one line " << oneLine->height() << " px";

  // The first user reacts to the answer from its menu (a right click on it), with the first quick reaction.
  ASSERT_TRUE(stepsA_.clickOn(a, messageRow(*answered), 10000, VirtualDisplay::Button::right));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("reaction-0"))) << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("4-menu"));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("reaction-0")));
  EXPECT_TRUE(eventually([&] { return !reactionsOf(backend_, *answered).isEmpty(); }, 30000))
      << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("5-reacted"));
}

TEST_F(ChatE2ETest, AnOfflineTextLeadsTheListAndGoesOnceAndItsChangesReachTheOtherClient) {
  const QString first = QStringLiteral("Are we still on for Sunday?");
  const QString elsewhere = QStringLiteral("Rehearsal moves to six");
  const QString offline = QStringLiteral("Written while offline");
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_NO_FATAL_FAILURE(startAndSignIn(a, b));

  // The first user writes in the personal chat, then in the group, which then leads the list.
  ASSERT_TRUE(stepsA_.clickOn(a, kChatRow));
  ASSERT_TRUE(stepsA_.typeInto(a, QStringLiteral("composer-field"), first));
  ASSERT_TRUE(displayA_.key(QStringLiteral("Return")));
  std::optional<qint64> firstId;
  ASSERT_TRUE(eventually([&] { return (firstId = messageId(backend_, first)).has_value(); }, 30000))
      << E2ESteps::describe(a);
  // The sent text moved the chat to the top: the group's row is clicked where the list shows it now.
  ASSERT_TRUE(eventually(
      [&] {
        a.waitForNextListing(1000);
        return leadsTheList(a, kPersonalChatId);
      },
      30000))
      << E2ESteps::describe(a);
  ASSERT_TRUE(stepsA_.clickOn(a, kGroupRow));
  ASSERT_TRUE(stepsA_.typeInto(a, QStringLiteral("composer-field"), elsewhere));
  ASSERT_TRUE(displayA_.key(QStringLiteral("Return")));
  ASSERT_TRUE(eventually(
      [&] {
        a.waitForNextListing(1000);
        return leadsTheList(a, kGroupChatId);
      },
      30000))
      << E2ESteps::describe(a);

  // The second user has the personal chat open (once their list has taken the group's text too).
  ASSERT_TRUE(eventually(
      [&] {
        b.waitForNextListing(1000);
        return leadsTheList(b, kGroupChatId);
      },
      30000))
      << E2ESteps::describe(b);
  ASSERT_TRUE(stepsB_.clickOn(b, kChatRow));
  ASSERT_TRUE(b.waitForWidget(messageRow(*firstId))) << E2ESteps::describe(b);

  // Offline, the first user writes in the personal chat: it leads the list at once, before anything is sent.
  ASSERT_TRUE(stepsA_.clickOn(a, kChatRow));
  ASSERT_TRUE(backend_.setReachable(false));
  ASSERT_TRUE(stepsA_.typeInto(a, QStringLiteral("composer-field"), offline));
  const QStringList bubblesBefore = localBubbleRows(a);
  ASSERT_TRUE(displayA_.key(QStringLiteral("Return")));
  // A sent text keeps its bubble's own key on the sender's screen until the chat's history is fetched again:
  // the first user's row of the offline text is looked for under that key too.
  QString offlineBubbleA;
  ASSERT_TRUE(eventually(
      [&] {
        a.waitForNextListing(1000);
        for (const QString& path : localBubbleRows(a)) {
          if (!bubblesBefore.contains(path)) offlineBubbleA = path;
        }
        return !offlineBubbleA.isEmpty();
      },
      10000))
      << E2ESteps::describe(a);
  EXPECT_TRUE(eventually(
      [&] {
        a.waitForNextListing(1000);
        return leadsTheList(a, kPersonalChatId);
      },
      10000))
      << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("offline-1-queued"));
  ASSERT_TRUE(backend_.setReachable(true));
  std::optional<qint64> offlineId;
  ASSERT_TRUE(eventually([&] { return (offlineId = messageId(backend_, offline)).has_value(); }, 60000))
      << E2ESteps::describe(a);
  EXPECT_TRUE(b.waitForWidget(messageRow(*offlineId), 60000)) << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("offline-2-delivered"));
  EXPECT_EQ(backendTexts(backend_).count(offline), 1) << "delivered once";

  // An edit that makes the first text several lines long: the second user's row of it grows.
  const std::optional<QRect> before = b.widget(messageRow(*firstId));
  ASSERT_TRUE(before) << E2ESteps::describe(b);
  const QString edited = QStringLiteral(
      "Are we still on for Sunday? The choir meets at nine, the service is at "
      "ten, and lunch is in the hall afterwards; bring a dish if you can.");
  ASSERT_TRUE(stepsA_.clickOn(a, messageRow(*firstId), 10000, VirtualDisplay::Button::right));
  ASSERT_TRUE(stepsA_.clickOn(a, kMenuEdit)) << E2ESteps::describe(a);
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("composer-field")));
  ASSERT_TRUE(displayA_.key(QStringLiteral("ctrl+a")));
  ASSERT_TRUE(displayA_.type(edited));
  ASSERT_TRUE(displayA_.key(QStringLiteral("Return")));
  ASSERT_TRUE(eventually([&] { return contentOf(backend_, *firstId) == edited; }, 30000))
      << contentOf(backend_, *firstId).value_or(QStringLiteral("<gone>")).toStdString()
      << E2ESteps::describe(a);
  EXPECT_TRUE(eventually(
      [&] {
        b.waitForNextListing(1000);
        const std::optional<QRect> after = b.widget(messageRow(*firstId));
        return after && after->height() > before->height();
      },
      30000))
      << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("offline-3-edited"));

  // A pin of the offline text shows the second user the pinned banner.
  // Where the grown text pushed the row below the view, the wheel brings it back, as a person looking for
  // their newest message turns it; true once the row is listed, within `limitMs`.
  const auto offlineRowA = [&] {
    return a.widget(messageRow(*offlineId)) ? messageRow(*offlineId) : offlineBubbleA;
  };
  const auto turnToOfflineRow = [&](int limitMs) {
    return eventually(
        [&] {
          if (a.widget(offlineRowA())) return true;
          if (const std::optional<QRect> list = a.widget(QStringLiteral("message-list-view")))
            displayA_.scroll(list->center(), 3);
          a.waitForNextListing(1000);
          return a.widget(offlineRowA()).has_value();
        },
        limitMs);
  };
  // The first user's row of the text is under the server's id once the history was fetched again, else under
  // its bubble's own key.
  EXPECT_TRUE(turnToOfflineRow(90000)) << E2ESteps::describe(a);
  // The longer edited text re-measures the first user's list too, so the row may still move under the click:
  // wait until it stands still, and click again when no menu opened (a click beside every row opens none).
  std::optional<QRect> lastPlace;
  eventually(
      [&] {
        a.waitForNextListing(1000);
        const std::optional<QRect> place = a.widget(offlineRowA());
        const bool still = place && lastPlace && *place == *lastPlace;
        lastPlace = place;
        return still;
      },
      10000);
  bool menuShown = false;
  for (int attempt = 0; attempt < 3 && !menuShown; ++attempt) {
    turnToOfflineRow(6000);
    ASSERT_TRUE(stepsA_.clickOn(a, offlineRowA(), 10000, VirtualDisplay::Button::right));
    menuShown = a.waitForWidget(kMenuPin, 5000).has_value();
  }
  ASSERT_TRUE(menuShown) << E2ESteps::describe(a);
  ASSERT_TRUE(stepsA_.clickOn(a, kMenuPin)) << E2ESteps::describe(a);
  // Where the user may pin for both, the scope is asked.
  if (a.waitForWidget(QStringLiteral("pin-scope-all"), 3000)) {
    ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("pin-scope-all")));
  }
  EXPECT_TRUE(b.waitForWidget(QStringLiteral("chat-pinned-banner"), 30000)) << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("offline-4-pinned"));
  // The banner shows over the sender's chat too; its rows are clicked where they stand below it.
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("chat-pinned-banner"), 30000)) << E2ESteps::describe(a);
  a.waitForNextListing(2000);

  // Deleting the edited text takes it out of the second user's chat.
  ASSERT_TRUE(stepsA_.clickOn(a, messageRow(*firstId), 10000, VirtualDisplay::Button::right));
  ASSERT_TRUE(stepsA_.clickOn(a, kMenuDelete)) << E2ESteps::describe(a);
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("halvoren-dialog-primary"))) << E2ESteps::describe(a);
  ASSERT_TRUE(eventually([&] { return !contentOf(backend_, *firstId).has_value(); }, 30000))
      << E2ESteps::describe(a);
  EXPECT_TRUE(eventually(
      [&] {
        b.waitForNextListing(1000);
        return !b.widget(messageRow(*firstId)).has_value();
      },
      30000))
      << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("offline-5-deleted"));
  EXPECT_EQ(backendTexts(backend_).count(offline), 1) << "still once, long after it was delivered";
}

}  // namespace
