#include "app/features/chat/domain/chat_list_visibility.h"

#include "app/features/chat/domain/chat_domain_test_support.h"
#include "foundation/json/json.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using testing::idsOf;

using foundation::DateTime;

ChatListItem chat(qint64 id, ChatType type = ChatType::GROUP) {
  ChatListItem row;
  row.id = id;
  row.editAbout().type = type;
  row.editAbout().isGroup = type != ChatType::PERSONAL;
  row.editAbout().title = u"chat "_s + QString::number(id);
  row.lastMessageAt = DateTime::utc(2024, 3, 1);
  return row;
}

api::ChatListItemResponse wireRow(const std::string& fields) {
  const std::string json = R"({"id":10,"participants":[],"canPostMessage":true,"crossChurch":false,)"
                           R"("createdAt":"2024-03-01T09:00:00Z")" +
                           fields + "}";
  return api::ChatListItemResponse::fromJson(foundation::parseJson(QByteArray::fromStdString(json)));
}

TEST(ChatListVisibilityTest, WireRowsOfPersonalChatsWithoutMessagesAreNotListable) {
  const std::string message =
      R"(,"lastMessage":{"id":1,"senderId":2,"type":"TEXT","content":"hi","sentAt":"2024-03-01T10:00:00Z"})";
  struct Case {
    std::string fields;
    bool listable;
  };
  const Case cases[] = {
      {R"(,"type":"PERSONAL")", false},
      {R"(,"type":"PERSONAL")" + message, true},
      {R"(,"type":"PERSONAL","savedSelf":true)", true},
      {R"(,"type":"PERSONAL","serviceChat":true)", true},
      {R"(,"type":"GROUP")", true},
      {R"(,"type":"CHANNEL")", true},
  };
  for (const Case& c : cases) EXPECT_EQ(isListableChat(wireRow(c.fields)), c.listable) << c.fields;
}

TEST(ChatListVisibilityTest, BlockedPeersAndEmptyPersonalChatsAreHidden) {
  ChatListItem blocked = chat(1, ChatType::PERSONAL);
  blocked.editAbout().peerUserId = 50;
  ChatListItem empty = chat(2, ChatType::PERSONAL);
  empty.lastMessageAt.reset();
  ChatListItem pinnedEmpty = empty;
  pinnedEmpty.id = 3;
  pinnedEmpty.editAbout().pinned = true;
  ChatListItem savedEmpty = empty;
  savedEmpty.id = 4;
  savedEmpty.editAbout().savedSelf = true;
  ChatListItem emptyGroup = chat(5);
  emptyGroup.lastMessageAt.reset();
  ChatListItem other = chat(6, ChatType::PERSONAL);
  other.editAbout().peerUserId = 60;
  const ChatRows rows{blocked, empty, pinnedEmpty, savedEmpty, emptyGroup, other};

  EXPECT_EQ(idsOf(listableChats(rows, {50})), (QList<qint64>{3, 4, 5, 6}));
  EXPECT_EQ(idsOf(listableChats(rows, {})), (QList<qint64>{1, 3, 4, 5, 6}));
  EXPECT_EQ(idsOf(hideEmptyChats(rows)), (QList<qint64>{1, 3, 4, 5, 6}));
}

TEST(ChatListVisibilityTest, FolderFilterAppliesListsKindsAndRefinements) {
  ChatListItem personal = chat(1, ChatType::PERSONAL);
  ChatListItem notice = chat(2, ChatType::PERSONAL);
  notice.editAbout().workspaceNotice = true;
  ChatListItem group = chat(3);
  group.unreadCount = 2;
  ChatListItem mutedChannel = chat(4, ChatType::CHANNEL);
  mutedChannel.editAbout().muted = true;
  ChatListItem ministry = chat(5);
  ministry.editAbout().origin = u"MINISTRY_CHAT"_s;
  ChatListItem district = chat(6);
  district.editAbout().origin = u"DISTRICT_CHAT"_s;
  ChatListItem task = chat(7);
  task.editAbout().origin = u"TASK"_s;
  const ChatRows rows{personal, notice, group, mutedChannel, ministry, district, task};

  const auto folderWith = [](auto setRules, QList<qint64> always = {}, QList<qint64> never = {}) {
    ChatFolderDef folder;
    folder.id = u"f"_s;
    setRules(folder.rules);
    folder.alwaysChatIds = std::move(always);
    folder.neverChatIds = std::move(never);
    return folder;
  };
  struct Case {
    const char* name;
    ChatFolderDef folder;
    QList<qint64> shown;
  };
  const Case cases[] = {
      {"all chats folder", builtInAllChatsFolder(), {1, 2, 3, 4, 5, 6, 7}},
      {"no kind flag, hide muted",
       folderWith([](ChatFolderRules& r) { r.hideMuted = true; }),
       {1, 2, 3, 5, 6, 7}},
      {"personal excludes the workspace notice",
       folderWith([](ChatFolderRules& r) { r.includePersonal = true; }),
       {1}},
      {"workspace notice", folderWith([](ChatFolderRules& r) { r.includeWorkspaceNotice = true; }), {2}},
      {"channels", folderWith([](ChatFolderRules& r) { r.includeChannels = true; }), {4}},
      {"small groups and tasks by origin",
       folderWith([](ChatFolderRules& r) { r.includeSmallGroups = r.includeTasks = true; }),
       {6, 7}},
      {"ministries", folderWith([](ChatFolderRules& r) { r.includeMinistries = true; }), {5}},
      {"groups, only unread",
       folderWith([](ChatFolderRules& r) { r.includeGroups = r.onlyUnread = true; }),
       {3}},
      {"always shown beats the kinds, never shown beats everything",
       folderWith([](ChatFolderRules& r) { r.includeChannels = true; }, {1, 2}, {2, 4}),
       {1}},
      {"manual only shows only the always-shown chats",
       folderWith([](ChatFolderRules& r) { r.manualOnly = r.includeGroups = true; }, {1, 3}),
       {1, 3}},
      {"manual only with only unread refines them",
       folderWith([](ChatFolderRules& r) { r.manualOnly = r.onlyUnread = true; }, {1, 3}),
       {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(idsOf(filterChatsByFolder(rows, c.folder)), c.shown) << c.name;
}

TEST(ChatListVisibilityTest, OriginMayBeMissingOnlyWhenOriginKindsAreAskedForAndNoRowHasOne) {
  ChatFolderRules ministries;
  ministries.includeMinistries = true;
  ChatFolderRules groups;
  groups.includeGroups = true;
  ChatFolderRules manual = ministries;
  manual.manualOnly = true;
  ChatListItem withOrigin = chat(2);
  withOrigin.editAbout().origin = u"TASK"_s;

  EXPECT_TRUE(chatOriginMayBeMissing({chat(1)}, ministries));
  EXPECT_FALSE(chatOriginMayBeMissing({chat(1), withOrigin}, ministries));
  EXPECT_FALSE(chatOriginMayBeMissing({}, ministries));
  EXPECT_FALSE(chatOriginMayBeMissing({chat(1)}, groups));
  EXPECT_FALSE(chatOriginMayBeMissing({chat(1)}, manual));
}

TEST(ChatListVisibilityTest, PinnedRowsComeFirstKeepingTheirOrder) {
  ChatListItem a = chat(1), b = chat(2), c = chat(3), d = chat(4);
  b.editAbout().pinned = d.editAbout().pinned = true;
  EXPECT_EQ(idsOf(sortChatsPinnedFirst({a, b, c, d})), (QList<qint64>{2, 4, 1, 3}));
  EXPECT_EQ(idsOf(sortChatsPinnedFirst({c, a})), (QList<qint64>{3, 1}));
}

}  // namespace
}  // namespace halvoren
