#include "app/features/chat/presentation/forward/forward_targets.h"
#include "app/features/chat/presentation/forward/forward_message_flow.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatListItem forwardRow(qint64 id, QString title, std::optional<qint64> peer = std::nullopt) {
  ChatListItem row;
  row.id = id;
  row.editAbout().title = std::move(title);
  row.editAbout().peerUserId = peer;
  return row;
}

Contact forwardContact(qint64 userId, QString name) {
  Contact c;
  c.id = userId * 10;
  c.userId = userId;
  c.displayName = std::move(name);
  return c;
}

QList<qint64> forwardIds(const QList<ChatListItem>& rows) {
  QList<qint64> ids;
  for (const ChatListItem& r : rows) ids << r.id;
  return ids;
}

QList<qint64> forwardUserIds(const QList<Contact>& contacts) {
  QList<qint64> ids;
  for (const Contact& c : contacts) ids << *c.userId;
  return ids;
}

TEST(ForwardTargetsTest, ChatsAndContactsByExclusionQueryAndOrder) {
  ChatListItem saved = forwardRow(9, u"Saved"_s);
  saved.editAbout().savedSelf = true;
  // 1: the source (a personal chat with user 100); 2: a personal chat with user 200; 3: a group.
  const QList<ChatListItem> rows = {forwardRow(1, u"Anna"_s, 100), forwardRow(2, u"Boris"_s, 200),
                                    forwardRow(3, u"Choir"_s), saved};
  Contact unreachable = forwardContact(500, u"Dora"_s);
  unreachable.notReachableByMessage = true;
  Contact noAccount = forwardContact(600, u"Egor"_s);
  noAccount.userId.reset();
  const QList<Contact> contacts = {forwardContact(100, u"Anna"_s),
                                   forwardContact(200, u"Boris"_s),
                                   forwardContact(300, u"Anton"_s),
                                   forwardContact(300, u"Anton twin"_s),
                                   unreachable,
                                   noAccount};
  struct Case {
    const char* name;
    QString query;
    std::optional<qint64> exclude;
    bool savedFirst;
    bool guest;
    QList<qint64> chats;
    QList<qint64> contactUsers;
  };
  const std::vector<Case> cases = {
      {"forwarding from a personal chat: neither it nor its peer", {}, 1, false, false, {2, 3, 9}, {300}},
      {"no source: every chat, contacts without a chat", {}, std::nullopt, false, false, {1, 2, 3, 9}, {300}},
      {"a query that names only a contact", u"  ANT "_s, 1, false, false, {}, {300}},
      {"a query matching a chat title", u"cho"_s, 1, false, false, {3}, {}},
      {"saved messages first for the share flows", {}, std::nullopt, true, false, {9, 1, 2, 3}, {300}},
      {"a guest gets no contacts", {}, 1, false, true, {2, 3, 9}, {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    const ForwardTargets t = forwardTargets({.rows = rows,
                                             .contacts = contacts,
                                             .query = tc.query,
                                             .excludeChatId = tc.exclude,
                                             .savedFirst = tc.savedFirst,
                                             .guest = tc.guest});
    EXPECT_EQ(forwardIds(t.chats), tc.chats);
    EXPECT_EQ(forwardUserIds(t.contacts), tc.contactUsers);
  }
}

TEST(ForwardTargetsTest, TheChosenChatOpensWithItsHeaderOnlyWhenItIsGroupLike) {
  ChatListItem channel = forwardRow(4, u"News"_s);
  channel.editAbout().type = ChatType::CHANNEL;
  channel.editAbout().isGroup = true;
  channel.editAbout().avatarSeed = 44;
  channel.unreadCount = 7;
  ChatListItem notices = forwardRow(5, u"Notices"_s);
  notices.editAbout().workspaceNotice = true;
  notices.unreadCount = 2;
  EXPECT_EQ(chatArgsForForwardTarget(channel),
            (ChatArgs{.chatId = 4, .title = u"News"_s, .avatarSeedId = 44, .isChannel = true}));
  EXPECT_EQ(chatArgsForForwardTarget(notices), ChatArgs{.chatId = 5}) << "no flags and no unread count";
}

}  // namespace
}  // namespace halvoren
