#include "app/features/chat/presentation/screen/chat_header_model.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

const AppLocalizations& headerEn() { return lookupAppLocalizations(u"en"_s); }
const AppLocalizations& headerRu() { return lookupAppLocalizations(u"ru"_s); }

ChatConversation headerConversation(api::ChatType type, int members) {
  ChatConversation c;
  c.id = 90;
  c.type = type;
  c.name = u"Youth"_s;
  for (int i = 0; i < members; ++i) c.participants.append(ChatParticipantInfo{.id = 100 + i});
  return c;
}

TEST(ChatHeaderModelTest, GroupSubtitleCountsMembersByTheLanguagesPluralRules) {
  struct Case {
    int members;
    bool russian;
    QString subtitle;
  };
  const std::vector<Case> cases = {
      {0, false, u""_s},
      {1, false, u"1 member"_s},
      {2, false, u"2 members"_s},
      {1, true, u"1 участник"_s},
      {3, true, u"3 участника"_s},
      {5, true, u"5 участников"_s},
      {21, true, u"21 участник"_s},
      {0, true, u""_s},
  };
  for (const Case& c : cases) {
    ChatHeaderInputs in{.args = {.chatId = 90},
                        .conversation = headerConversation(api::ChatType::GROUP, c.members)};
    const ChatHeaderModel header = chatHeaderModel(in, c.russian ? headerRu() : headerEn());
    EXPECT_EQ(header.subtitle, c.subtitle) << c.members << (c.russian ? " ru" : " en");
    EXPECT_EQ(header.title, u"Youth"_s);
    EXPECT_EQ(header.tapTarget, ChatHeaderTapTarget::broadcastInfo);
  }
}

TEST(ChatHeaderModelTest, ChannelSubtitleCountsSubscribersAndHidesBelowOne) {
  ChatConversation channel = headerConversation(api::ChatType::CHANNEL, 2);
  const std::vector<std::pair<qint64, QString>> cases = {
      {0, u""_s}, {1, u"1 подписчик"_s}, {4, u"4 подписчика"_s}, {11, u"11 подписчиков"_s}};
  for (const auto& [count, text] : cases) {
    channel.subscriberCount = count;
    ChatHeaderInputs in{.args = {.chatId = 90}, .conversation = channel};
    EXPECT_EQ(chatHeaderModel(in, headerRu()).subtitle, text) << count;
  }
}

TEST(ChatHeaderModelTest, BeforeTheConversationLoadsTheOpenersArgumentsFillTheHeader) {
  // Only a chat id: nothing is known, the header stays empty.
  ChatHeaderModel bare = chatHeaderModel({.args = {.chatId = 5}}, headerEn());
  EXPECT_EQ(bare.title, u""_s);
  EXPECT_EQ(bare.avatar.kind, ChatHeaderAvatarKind::none);
  EXPECT_EQ(bare.tapTarget, ChatHeaderTapTarget::none);

  // A title without the channel flag is a group: its title and its seeded avatar at once.
  ChatHeaderModel group = chatHeaderModel(
      {.args = {.chatId = 5, .title = u"Choir"_s, .avatarUrl = u"a.png"_s, .avatarSeedId = 77}}, headerEn());
  EXPECT_EQ(group.title, u"Choir"_s);
  EXPECT_EQ(group.subtitle, u""_s);
  EXPECT_EQ(group.avatar, (ChatHeaderAvatar{ChatHeaderAvatarKind::initials, u"Choir"_s, 77, u"a.png"_s}));

  // What the conversation says wins once it is there.
  ChatConversation loaded = headerConversation(api::ChatType::GROUP, 3);
  loaded.name = u"Choir (renamed)"_s;
  ChatHeaderModel after = chatHeaderModel(
      {.args = {.chatId = 5, .title = u"Choir"_s, .avatarSeedId = 77}, .conversation = loaded}, headerEn());
  EXPECT_EQ(after.title, u"Choir (renamed)"_s);
  EXPECT_EQ(after.avatar.seed, 90);
}

TEST(ChatHeaderModelTest, SpecialChatsHaveFixedTitlesAndNoTaps) {
  struct Case {
    ChatArgs args;
    std::optional<qint64> workspaceId;
    std::optional<QString> workspaceName;
    QString title;
    QString subtitle;
  };
  const std::vector<Case> cases = {
      {{.chatId = 1, .isSaved = true}, {}, {}, u"Saved Messages"_s, u""_s},
      {{.chatId = 1, .isService = true}, {}, {}, u"Halvoren"_s, u""_s},
      {{.chatId = 1, .isPlatformBroadcast = true}, {}, {}, u"What's new in Halvoren"_s, u""_s},
      {{.chatId = 1, .isWorkspaceNotice = true}, {}, {}, u"Notifications"_s, u"Organisation notices"_s},
      {{.chatId = 1, .isWorkspaceNotice = true}, 7, u"Grace Church"_s, u"Notifications"_s, u"Grace Church"_s},
      // A workspace the user's workspaces do not know: no subtitle.
      {{.chatId = 1, .isWorkspaceNotice = true}, 8, u""_s, u"Notifications"_s, u""_s},
  };
  for (const Case& c : cases) {
    std::optional<ChatConversation> conversation;
    if (c.workspaceId) {
      conversation = ChatConversation{.id = 1, .workspaceId = c.workspaceId, .workspaceNotice = true};
    }
    const ChatHeaderModel header = chatHeaderModel({.args = c.args,
                                                    .conversation = conversation,
                                                    .peerOnline = true,
                                                    .noticeWorkspaceName = c.workspaceName},
                                                   headerEn());
    EXPECT_EQ(header.title, c.title);
    EXPECT_EQ(header.subtitle, c.subtitle) << c.title.toStdString();
    EXPECT_EQ(header.tapTarget, ChatHeaderTapTarget::none);
    EXPECT_FALSE(header.avatar.online);
  }
}

TEST(ChatHeaderModelTest, AThreadIsCommentsWithoutSearchAvatarOrTaps) {
  ChatConversation channel = headerConversation(api::ChatType::CHANNEL, 2);
  channel.taskId = 4;
  const ChatHeaderModel header =
      chatHeaderModel({.args = {.chatId = 90, .threadRootId = 500, .threadSubtitle = u"News"_s},
                       .conversation = channel,
                       .taskBacklinkAvailable = true},
                      headerEn());
  EXPECT_EQ(header.title, u"Comments"_s);
  EXPECT_EQ(header.subtitle, u"News"_s);
  EXPECT_EQ(header.avatar.kind, ChatHeaderAvatarKind::none);
  EXPECT_EQ(header.tapTarget, ChatHeaderTapTarget::none);
  EXPECT_FALSE(header.showSearch);
  EXPECT_FALSE(header.showTask);

  const ChatHeaderModel main = chatHeaderModel(
      {.args = {.chatId = 90}, .conversation = channel, .taskBacklinkAvailable = true}, headerEn());
  EXPECT_TRUE(main.showSearch);
  EXPECT_TRUE(main.showTask);
}

TEST(ChatHeaderModelTest, PresenceSubtitleByTimeSinceLastSeen) {
  const foundation::DateTime now = foundation::DateTime::utc(2026, 3, 1, 12);
  struct Case {
    std::optional<std::chrono::minutes> ago;
    bool online;
    QString en;
    QString ru;
  };
  const std::vector<Case> cases = {
      {std::nullopt, false, u"last seen recently"_s, u"был(а) в сети недавно"_s},
      {std::nullopt, true, u"online"_s, u"в сети"_s},
      {59min, false, u"last seen 59 minutes ago"_s, u"был(а) в сети 59 минут назад"_s},
      {60min, false, u"last seen 1 hour ago"_s, u"был(а) в сети 1 час назад"_s},
      {3h, false, u"last seen 3 hours ago"_s, u"был(а) в сети 3 часа назад"_s},
      {24h, false, u"last seen a long time ago"_s, u"был(а) в сети давно"_s},
  };
  for (const Case& c : cases) {
    std::optional<foundation::DateTime> seen;
    if (c.ago) seen = now - *c.ago;
    EXPECT_EQ(chatPresenceSubtitle(seen, now, c.online, headerEn()), c.en);
    EXPECT_EQ(chatPresenceSubtitle(seen, now, c.online, headerRu()), c.ru);
  }
}

TEST(ChatHeaderModelTest, APeersLastSeenComesFromPresenceAndTheHeaderKnowsWhenItNextChanges) {
  const foundation::DateTime now = foundation::DateTime::utc(2026, 3, 1, 12);
  ChatConversation personal = headerConversation(api::ChatType::PERSONAL, 2);
  personal.otherLastSeenAt = now - 3h;  // as the chat was loaded
  struct Case {
    const char* what;
    std::optional<foundation::DateTime> presenceSaw;
    bool online;
    QString subtitle;
    std::optional<foundation::DateTime> changesAt;
  };
  const std::vector<Case> cases = {
      {"presence's time", now - 90s, false, u"last seen 1 minute ago"_s, now + 30s},
      {"presence knows none: the chat's", std::nullopt, false, u"last seen 3 hours ago"_s, now + 1h},
      {"online", now, true, u"online"_s, std::nullopt},
  };
  for (const Case& c : cases) {
    ChatHeaderInputs in{.args = {.chatId = 90},
                        .conversation = personal,
                        .peer = ChatParticipantInfo{.id = 101},
                        .peerOnline = c.online,
                        .peerLastSeenAt = c.presenceSaw,
                        .now = now};
    const ChatHeaderModel header = chatHeaderModel(in, headerEn());
    EXPECT_EQ(header.subtitle, c.subtitle) << c.what;
    EXPECT_EQ(header.subtitleChangesAt, c.changesAt) << c.what;
  }
}

TEST(ChatHeaderModelTest, TypingNamesShowOnlyInGroups) {
  struct Case {
    bool group;
    QMap<qint64, QString> users;
    QString en;
  };
  const std::vector<Case> cases = {
      {false, {{8, u"Ann"_s}}, u"typing…"_s},
      {true, {{8, u"Ann"_s}}, u"\u2068Ann\u2069 is typing…"_s},
      {true, {{8, u"Ann"_s}, {9, u"Bob"_s}}, u"\u2068Ann\u2069 and \u2068Bob\u2069 are typing…"_s},
      {true, {{8, u"Ann"_s}, {9, u"Bob"_s}, {10, u"Cy"_s}}, u"3 are typing…"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(chatTypingText(c.group, c.users, headerEn()), c.en);
}

TEST(ChatHeaderModelTest, TheMetaLoopsStatusShowsOnlyWhenItSaysMore) {
  const SyncStatus idle = SyncStatus::idleStatus();
  const SyncStatus syncing = SyncStatus::syncingStatus();
  const SyncStatus offline = SyncStatus::offlineStatus(nullptr);
  struct Case {
    SyncStatus messages;
    SyncStatus meta;
    SyncPhase shown;
  };
  const std::vector<Case> cases = {
      {idle, idle, SyncPhase::idle},          {idle, offline, SyncPhase::offline},
      {syncing, offline, SyncPhase::offline}, {idle, syncing, SyncPhase::syncing},
      {offline, idle, SyncPhase::offline},    {syncing, idle, SyncPhase::syncing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mergedChatSyncStatus(c.messages, c.meta).phase, c.shown)
        << int(c.messages.phase) << " " << int(c.meta.phase);
  }
}

}  // namespace
}  // namespace halvoren
