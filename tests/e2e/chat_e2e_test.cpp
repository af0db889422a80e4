// Two real clients and the local test backend, each client on a virtual X server of its own, driven only by
// input events: both demo users sign in by typing their phone and the code the backend printed; the first
// opens the chat with the second and sends a text; the second's window shows it and replies; the first sees
// the reply. What reached the backend is checked in its records, what each user sees in the client's trace
// and screenshots.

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
  const std::optional<QByteArray> records =
      backend.inspect(QStringLiteral("messages %1").arg(kPersonalChatId));
  if (!records) return texts;
  for (const QJsonValue& message : QJsonDocument::fromJson(*records).array()) {
    texts << message[QStringLiteral("content")].toString();
  }
  return texts;
}

// The server id of the chat's message with that text, once the backend holds one.
std::optional<qint64> messageId(BackendProcess& backend, const QString& text) {
  const std::optional<QByteArray> records =
      backend.inspect(QStringLiteral("messages %1").arg(kPersonalChatId));
  if (!records) return std::nullopt;
  for (const QJsonValue& message : QJsonDocument::fromJson(*records).array()) {
    if (message[QStringLiteral("content")].toString() == text)
      return message[QStringLiteral("id")].toInteger();
  }
  return std::nullopt;
}

// The id of the chat's newest message of that wire type, once the backend holds one.
std::optional<qint64> newestOfType(BackendProcess& backend, const QString& type) {
  const std::optional<QByteArray> records =
      backend.inspect(QStringLiteral("messages %1").arg(kPersonalChatId));
  if (!records) return std::nullopt;
  std::optional<qint64> found;
  for (const QJsonValue& message : QJsonDocument::fromJson(*records).array()) {
    if (message[QStringLiteral("type")].toString() == type) found = message[QStringLiteral("id")].toInteger();
  }
  return found;
}

// The emojis the message carries on the backend.
QStringList reactionsOf(BackendProcess& backend, qint64 id) {
  QStringList emojis;
  const std::optional<QByteArray> records =
      backend.inspect(QStringLiteral("messages %1").arg(kPersonalChatId));
  if (!records) return emojis;
  for (const QJsonValue& message : QJsonDocument::fromJson(*records).array()) {
    if (message[QStringLiteral("id")].toInteger() != id) continue;
    for (const QJsonValue& r : message[QStringLiteral("reactions")].toArray())
      emojis << r[QStringLiteral("emoji")].toString();
  }
  return emojis;
}

// The chat's row in the chats list, and a message's row in the open chat, as the trace names them.
const QString kChatRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kPersonalChatId);
QString messageRow(qint64 id) { return QStringLiteral("message-list-view/row-msg-srv-%1").arg(id); }

class ChatE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto reason = e2eSkipReason()) GTEST_SKIP() << *reason;
    ASSERT_TRUE(homeA_.isValid() && homeB_.isValid());
    ASSERT_TRUE(displayA_.start() && displayB_.start()) << "Xvfb did not start";
    ASSERT_TRUE(backend_.start()) << backend_.output().constData();
  }

  QTemporaryDir homeA_;
  QTemporaryDir homeB_;
  VirtualDisplay displayA_;
  VirtualDisplay displayB_;
  BackendProcess backend_;
  E2ESteps stepsA_{displayA_, backend_, QStringLiteral("chat-a")};
  E2ESteps stepsB_{displayB_, backend_, QStringLiteral("chat-b")};
};

TEST_F(ChatE2ETest, TwoUsersExchangeMessages) {
  const QString hello = QStringLiteral("Hello from the first window");
  const QString reply = QStringLiteral("Got it, thanks");
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_TRUE(a.start() && b.start());
  ASSERT_TRUE(stepsA_.signIn(a, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(stepsB_.signIn(b, kSecondDemoPhoneDigits, kSecondDemoPhone));

  // The first user opens the chat from the list and sends a text with Enter.
  ASSERT_TRUE(stepsA_.clickOn(a, kChatRow));
  ASSERT_TRUE(stepsA_.typeInto(a, QStringLiteral("composer-field"), hello));
  ASSERT_TRUE(displayA_.key(QStringLiteral("Return")));
  std::optional<qint64> sent;
  ASSERT_TRUE(eventually([&] { return (sent = messageId(backend_, hello)).has_value(); }, 30000))
      << backendTexts(backend_).join(QLatin1Char('|')).toStdString() << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("1-sent"));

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
  const std::optional<QRect> photoRow = b.waitForWidget(messageRow(*image));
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

  // The first user's open chat shows the answer.
  EXPECT_TRUE(a.waitForWidget(messageRow(*answered))) << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("3-answered"));
  EXPECT_EQ(backendTexts(backend_).count(hello), 1) << "sent once";

  // The first user reacts to the answer from its menu (a right click on it), with the first quick reaction.
  ASSERT_TRUE(stepsA_.clickOn(a, messageRow(*answered), 10000, VirtualDisplay::Button::right));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("reaction-0"))) << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("4-menu"));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("reaction-0")));
  EXPECT_TRUE(eventually([&] { return !reactionsOf(backend_, *answered).isEmpty(); }, 30000))
      << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("5-reacted"));
}

}  // namespace
