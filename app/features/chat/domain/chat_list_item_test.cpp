#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_domain_test_support.h"
#include "app/features/chat/domain/chat_list_item_preview.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"
#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using testing::kMe;

using foundation::DateTime;

const char* kAnn = R"({"id":1,"firstName":" Ann ","lastName":"Lee","avatarUrl":"ann.png"})";
const char* kMeUser = R"({"id":7,"firstName":"Me","username":"me","avatarUrl":"me.png"})";
const char* kBob = R"({"id":2,"firstName":"  Bob ","username":"bob"})";

// A wire row: `fields` are added to the required keys.
ChatListItem row(const std::string& fields, std::optional<qint64> me = kMe) {
  const std::string json =
      R"({"id":10,"canPostMessage":true,"crossChurch":false,"createdAt":"2024-03-01T09:00:00Z",)" + fields +
      "}";
  return ChatListItem::fromResponse(
      api::ChatListItemResponse::fromJson(foundation::parseJson(QByteArray::fromStdString(json))), me);
}

std::string lastMessage(const char* senderId, const char* senderName = nullptr) {
  std::string m =
      R"(,"lastMessage":{"id":99,"type":"TEXT","content":"hi","sentAt":"2024-03-01T10:00:00Z","senderId":)";
  m += senderId;
  if (senderName) m += std::string(R"(,"senderName":)") + senderName;
  return m + "}";
}

TEST(ChatListItemTest, PersonalRowTakesThePeer) {
  struct Case {
    const char* what;
    std::string participants;
    std::optional<qint64> me;
    QString title;
    std::optional<QString> avatarUrl;
    qint64 avatarSeed;
    std::optional<qint64> peer;
  };
  const Case cases[] = {
      {"the other member", std::string("[") + kMeUser + "," + kAnn + "]", kMe, u"Ann Lee"_s, u"ann.png"_s, 1,
       1},
      {"a chat with oneself", std::string("[") + kMeUser + "]", kMe, u"Me"_s, u"me.png"_s, 7, 7},
      {"no current user: the first", std::string("[") + kMeUser + "," + kAnn + "]", std::nullopt, u"Me"_s,
       u"me.png"_s, 7, 7},
      {"no participants", "[]", kMe, QString(), std::nullopt, 10, std::nullopt},
      {"a name from the user name", std::string("[") + R"({"id":3,"firstName":" ","username":"zed"})" + "]",
       kMe, u"zed"_s, std::nullopt, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChatListItem item =
        row(R"("type":"PERSONAL","name":"ignored","participants":)" + c.participants, c.me);
    EXPECT_EQ(item.type(), ChatType::PERSONAL);
    EXPECT_FALSE(item.isGroup());
    EXPECT_EQ(item.title(), c.title);
    EXPECT_EQ(item.avatarUrl(), c.avatarUrl);
    EXPECT_EQ(item.avatarSeed(), c.avatarSeed);
    EXPECT_EQ(item.peerUserId(), c.peer);
  }
}

TEST(ChatListItemTest, GroupRowTakesItsOwnNameAndFlags) {
  const ChatListItem item = row(
      std::string(
          R"("type":"CHANNEL","workspaceId":4,"name":"  News ","avatarUrl":"n.png","participants":[)") +
      kAnn +
      R"(],"unreadCount":3,"muted":true,"pinned":true,"archived":true,"savedSelf":true,"serviceChat":true,)"
      R"("workspaceNotice":true,"platformBroadcast":true,"canDelete":true,"origin":"TASK")");
  EXPECT_EQ(item.title(), u"News"_s);
  EXPECT_EQ(item.avatarUrl(), u"n.png"_s);
  EXPECT_EQ(item.avatarSeed(), 10);
  EXPECT_EQ(item.peerUserId(), std::nullopt);
  EXPECT_TRUE(item.isGroup());
  EXPECT_EQ(item.workspaceId(), 4);
  EXPECT_EQ(item.unreadCount, 3);
  EXPECT_TRUE(item.muted() && item.pinned() && item.archived() && item.savedSelf() && item.serviceChat() &&
              item.workspaceNotice() && item.platformBroadcast() && item.canDelete());
  EXPECT_EQ(item.origin(), u"TASK"_s);
  EXPECT_EQ(item.lastMessageAt, std::nullopt);

  const ChatListItem bare = row(R"("type":"GROUP","participants":[])");
  EXPECT_EQ(bare.title(), QString());
  EXPECT_EQ(bare.unreadCount, 0);
  EXPECT_FALSE(bare.muted() || bare.pinned() || bare.canDelete());
}

TEST(ChatListItemTest, LastMessageAndItsSenderName) {
  const std::string members = std::string(R"("participants":[)") + kAnn + "," + kBob + "," + kMeUser + "]";
  struct Case {
    const char* what;
    std::string fields;
    std::optional<QString> senderName;
    bool isMine;
  };
  const Case cases[] = {
      {"the server's name, trimmed", R"("type":"GROUP",)" + members + lastMessage("1", R"(" Anna ")"),
       u"Anna"_s, false},
      {"an empty name: the member's first name", R"("type":"GROUP",)" + members + lastMessage("2", R"("")"),
       u"Bob"_s, false},
      {"no name, unknown sender", R"("type":"GROUP",)" + members + lastMessage("5"), std::nullopt, false},
      {"no name, no sender", R"("type":"GROUP",)" + members + lastMessage("null"), std::nullopt, false},
      {"own message", R"("type":"GROUP",)" + members + lastMessage("7", R"("Me")"), std::nullopt, true},
      {"a personal chat never names", R"("type":"PERSONAL",)" + members + lastMessage("1", R"("Ann")"),
       std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChatListItem item = row(c.fields);
    EXPECT_EQ(item.lastMessageSenderName, c.senderName);
    EXPECT_EQ(item.lastMessageIsMine, c.isMine);
    EXPECT_EQ(item.lastMessageId, 99);
    EXPECT_EQ(item.lastMessageText, u"hi"_s);
    EXPECT_EQ(item.lastMessageType, u"TEXT"_s);
    EXPECT_EQ(item.lastMessageAt, DateTime::utc(2024, 3, 1, 10));
  }
}

TEST(ChatListItemTest, PreviewLineInBothLanguages) {
  const auto& en = lookupAppLocalizations(u"en"_s);
  const auto& ru = lookupAppLocalizations(u"ru"_s);
  const auto item = [](std::optional<QString> text, std::optional<QString> type,
                       std::optional<QString> sender = {}) {
    ChatListItem i;
    i.lastMessageAt = DateTime::utc(2024, 3, 1);
    i.lastMessageText = std::move(text);
    i.lastMessageType = std::move(type);
    i.lastMessageSenderName = std::move(sender);
    return i;
  };
  struct Case {
    const char* what;
    ChatListItem item;
    std::optional<ChatListPreview> en;
    std::optional<ChatListPreview> ru;
  };
  const Case cases[] = {
      {"plain text, trimmed", item(u"  hi "_s, u"TEXT"_s), ChatListPreview{u"hi"_s, false},
       ChatListPreview{u"hi"_s, false}},
      {"blank photo", item(u"  "_s, u"IMAGE"_s), ChatListPreview{u"Photo"_s, false},
       ChatListPreview{u"Фото"_s, false}},
      {"blank voice", item(u""_s, u"VOICE"_s), ChatListPreview{u"Voice message"_s, false},
       ChatListPreview{u"Голосовое сообщение"_s, false}},
      {"blank sticker", item(u""_s, u"STICKER"_s), ChatListPreview{u"Sticker"_s, false},
       ChatListPreview{u"Стикер"_s, false}},
      {"blank of no type", item(u""_s, std::nullopt), ChatListPreview{u"Attachment"_s, false},
       ChatListPreview{u"Вложение"_s, false}},
      {"a system key sent as text", item(u"system.group.renamed"_s, u"TEXT"_s, u"Ann"_s),
       ChatListPreview{u"\u2068Ann\u2069 renamed the group"_s, true},
       ChatListPreview{u"\u2068Ann\u2069 переименовал(а) группу"_s, true}},
      {"system type, unknown key", item(u"Welcome!"_s, u"SYSTEM"_s),
       ChatListPreview{u"Service message"_s, true}, ChatListPreview{u"Служебное сообщение"_s, true}},
      {"system key without actor", item(u"system.group.participant_left"_s, u"SYSTEM"_s),
       ChatListPreview{u"\u2068Someone\u2069 left the group"_s, true},
       ChatListPreview{u"\u2068Участник\u2069 вышел(а) из группы"_s, true}},
      {"no text", item(std::nullopt, u"IMAGE"_s), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(buildChatListPreview(en, c.item), c.en);
    EXPECT_EQ(buildChatListPreview(ru, c.item), c.ru);
  }
  ChatListItem undated = item(u"hi"_s, u"TEXT"_s);
  undated.lastMessageAt.reset();
  EXPECT_EQ(buildChatListPreview(en, undated), std::nullopt);
}

TEST(ChatListItemTest, SenderPrefixLeavesOutTheChatsOwnTitle) {
  ChatListItem item;
  const struct {
    std::optional<QString> sender;
    QString title;
    std::optional<QString> expected;
  } cases[] = {
      {u" Ann "_s, u"Team"_s, u"Ann"_s},
      {u"Team "_s, u" Team"_s, std::nullopt},
      {u"  "_s, u"Team"_s, std::nullopt},
      {std::nullopt, u"Team"_s, std::nullopt},
  };
  for (const auto& c : cases) {
    item.lastMessageSenderName = c.sender;
    EXPECT_EQ(senderPrefixFor(item, c.title), c.expected) << c.sender.value_or(u"(none)"_s).toStdString();
  }
}

TEST(ChatListItemTest, CopiesShareTheChatsPartUntilOneChangesIt) {
  ChatListItem first;
  first.id = 4;
  first.editAbout().title = u"Choir"_s;
  ChatListItem second = first;
  second.unreadCount = 2;  // a read or a message leaves the chat's part shared
  EXPECT_TRUE(second.sharesAbout(first));
  second.editAbout().muted = true;
  EXPECT_FALSE(second.sharesAbout(first));
  EXPECT_FALSE(first.muted());
  EXPECT_EQ(second.title(), u"Choir"_s);

  // Equal by value, shared or not; a row never given a chat's part reads as the defaults.
  struct Case {
    const char* what;
    std::function<void(ChatListItem&)> change;
    bool equal;
  };
  const Case cases[] = {
      {"unchanged", [](ChatListItem&) {}, true},
      {"the same title set again", [](ChatListItem& r) { r.editAbout().title = u"Choir"_s; }, true},
      {"another title", [](ChatListItem& r) { r.editAbout().title = u"Band"_s; }, false},
      {"a flag", [](ChatListItem& r) { r.editAbout().pinned = true; }, false},
      {"the badge", [](ChatListItem& r) { r.unreadCount = 1; }, false},
      {"the last message", [](ChatListItem& r) { r.lastMessageText = u"hi"_s; }, false},
  };
  for (const Case& c : cases) {
    ChatListItem changed = first;
    c.change(changed);
    EXPECT_EQ(changed == first, c.equal) << c.what;
  }
  ChatListItem bare;
  ChatListItem defaults;
  defaults.editAbout();
  EXPECT_EQ(bare, defaults);
  EXPECT_EQ(bare.type(), ChatType::PERSONAL);
  EXPECT_TRUE(bare.title().isEmpty());
}

TEST(ChatListItemTest, ARowMadeFromAnotherSharesItsChatAndTakesOnlyTheGivenMessage) {
  ChatListItem before;
  before.id = 4;
  before.unreadCount = 3;
  before.lastMessageText = u"old"_s;
  before.lastMessageSenderName = u"Old"_s;
  before.editAbout().title = u"Choir"_s;
  before.editAbout().isGroup = true;
  const DateTime at = DateTime::utc(2026, 3, 1, 9);

  const ChatListItem made(before, 0, 12, at, true, u"new"_s, std::nullopt, std::nullopt);
  EXPECT_TRUE(made.sharesAbout(before)) << "the chat's part is shared, not copied";
  EXPECT_EQ(made.id, 4);
  EXPECT_EQ(made.title(), u"Choir"_s);
  EXPECT_EQ(made.unreadCount, 0);
  EXPECT_EQ(made.lastMessageId, 12);
  EXPECT_EQ(made.lastMessageAt, at);
  EXPECT_TRUE(made.lastMessageIsMine);
  EXPECT_EQ(made.lastMessageText, u"new"_s);
  EXPECT_FALSE(made.lastMessageType.has_value());
  EXPECT_FALSE(made.lastMessageSenderName.has_value()) << "nothing of the old message is kept";
  EXPECT_EQ(before.lastMessageText, u"old"_s);
  EXPECT_EQ(before.unreadCount, 3);
}

}  // namespace
}  // namespace halvoren
