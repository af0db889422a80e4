// The real client and the local test backend: while the demo user's window shows only the chats list, the
// partner in their personal chat sends 1,800 messages; the chat opened from its row shows the unread divider
// above the first of them, and the backend then counts unread every one the screen has not shown.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

// Named apart: the end-to-end files share unity batches, and chat_e2e_test.cpp has names of its own alike.
namespace chat_unread_e2e {
namespace {

constexpr qint64 kPersonalChatId = 1;
constexpr qint64 kDemoUserId = 101;
constexpr qint64 kMariaId = 102;  // the demo user's partner in the personal chat
constexpr int kUnread = 1800;

const QString kChatRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kPersonalChatId);
const QString kDivider = QStringLiteral("message-list-view/row-unread-divider");
QString messageRow(qint64 id) { return QStringLiteral("message-list-view/row-msg-srv-%1").arg(id); }

// The backend's count of the chat's messages the demo user has not read, and where their mark stands.
std::optional<QJsonObject> unreadOnTheBackend(BackendProcess& backend) {
  const std::optional<QByteArray> json =
      backend.inspect(QStringLiteral("unread %1 %2").arg(kPersonalChatId).arg(kDemoUserId));
  if (!json) return std::nullopt;
  return QJsonDocument::fromJson(*json).object();
}

class ChatUnreadE2ETest : public OneClientE2ETest {
 protected:
  ChatUnreadE2ETest() : OneClientE2ETest(QStringLiteral("chat-unread")) {}
};

TEST_F(ChatUnreadE2ETest, AChatWithMoreUnreadThanAPageOpensAtItsFirstUnreadAndReadsOnlyWhatIsShown) {
  ClientRun client(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(client.waitForWidget(kChatRow)) << E2ESteps::describe(client);
  const std::optional<QJsonObject> before = unreadOnTheBackend(backend_);
  ASSERT_TRUE(before) << backend_.output().constData();
  // The seed may leave a few of the chat's messages unread already: they are the first unread then.
  const int readBefore = (*before)[QStringLiteral("unread")].toInt();
  const qint64 lastReadBefore = (*before)[QStringLiteral("lastReadMessageId")].toInteger();

  for (int i = 1; i <= kUnread; ++i) {
    ASSERT_TRUE(
        backend_.sendChatMessage(kPersonalChatId, kMariaId, QStringLiteral("Unread message %1").arg(i)))
        << "message " << i << " was not sent: " << backend_.output().right(2000).constData();
  }
  const auto othersUnread = [&](const QJsonObject& m) {
    return m[QStringLiteral("id")].toInteger() > lastReadBefore &&
           m[QStringLiteral("senderId")].toInteger() != kDemoUserId;
  };
  const std::optional<qint64> first = backendMessageId(backend_, kPersonalChatId, othersUnread);
  ASSERT_TRUE(first);
  ASSERT_TRUE(eventually([&] {
    const auto now = unreadOnTheBackend(backend_);
    return now && (*now)[QStringLiteral("unread")].toInt() == readBefore + kUnread;
  })) << "the chats list read messages it never showed";
  steps_.keep(client, QStringLiteral("1-list"));

  ASSERT_TRUE(steps_.clickOn(client, kChatRow));
  // The divider shows once the chat stands where it opens, and stays there.
  const std::optional<QRect> divider = client.waitForSettledWidget(kDivider, 120000);
  ASSERT_TRUE(divider) << "no unread divider\n" << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-opened"));
  const std::optional<QRect> firstRow = client.widget(messageRow(*first));
  ASSERT_TRUE(firstRow) << "the chat opened without its first unread message, " << *first << ", on screen\n"
                        << E2ESteps::describe(client);
  EXPECT_LE(divider->bottom(), firstRow->top() + 1) << "the divider stands below the first unread message";

  // The mark goes to the newest row shown, and no further: the rows below the screen stay unread.
  std::optional<QJsonObject> after;
  ASSERT_TRUE(eventually([&] {
    after = unreadOnTheBackend(backend_);
    return after && (*after)[QStringLiteral("lastReadMessageId")].toInteger() >= *first;
  })) << "nothing of the chat was read";
  const qint64 marked = (*after)[QStringLiteral("lastReadMessageId")].toInteger();
  int shown = 0;
  for (const QJsonObject& m : backendMessages(backend_, kPersonalChatId))
    shown += othersUnread(m) && m[QStringLiteral("id")].toInteger() <= marked;
  EXPECT_EQ((*after)[QStringLiteral("unread")].toInt(), readBefore + kUnread - shown)
      << "read to " << marked << ": " << shown << " unread messages shown";
  EXPECT_LT(shown, 100) << "read " << shown << " messages on opening";
  EXPECT_TRUE(client.widget(messageRow(marked)))
      << "read to " << marked << ", a row the screen does not show" << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
}  // namespace chat_unread_e2e
