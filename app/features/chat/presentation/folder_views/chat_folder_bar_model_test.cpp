// Which tabs the folder bar shows, which one is marked and what each counts.
#include "app/features/chat/presentation/folder_views/chat_folder_bar_model.h"

#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_test_support.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::chatRow;
using testing::customFolder;

ChatFolderDef unreadFolder() {
  ChatFolderDef f;
  f.id = u"unread"_s;
  f.kind = ChatFolderKind::systemUnread;
  f.iconKey = u"bell"_s;
  f.rules.onlyUnread = true;
  return f;
}

class ChatFolderBarModelTest : public ::testing::Test {
 protected:
  ChatFolderBarModelTest() {
    family.alwaysChatIds = {1, 2};
    family.rules.manualOnly = true;
    quiet.alwaysChatIds = {3};
    quiet.rules.manualOnly = true;
  }
  ChatFolderBarModel build(const ChatFolderDef& selected, ChatFolderDisplayPrefs prefs = {},
                           const char16_t* language = u"en") {
    return chatFolderBarModel({builtInAllChatsFolder(), unreadFolder(), family, quiet, untitled}, selected,
                              prefs, chats, lookupAppLocalizations(QString::fromUtf16(language)));
  }
  static QList<int> badges(const ChatFolderBarModel& m) {
    QList<int> out;
    for (const auto& s : m.segments) out.append(s.badgeCount);
    return out;
  }

  ChatFolderDef family = customFolder(u"family"_s, u"Family"_s, u"house"_s);
  ChatFolderDef quiet = customFolder(u"quiet"_s, u"Quiet"_s);
  ChatFolderDef untitled = customFolder(u"music"_s, std::nullopt, u"musicNotes"_s);
  ChatRows chats = {chatRow(1, u"Anna"_s, 2), chatRow(2, u"Boris"_s, 3), chatRow(3, u"Choir"_s, 7, true),
                    chatRow(4, u"Dan"_s, 0)};
};

TEST_F(ChatFolderBarModelTest, CountsUnmutedUnreadExceptOnTheSelectedTab) {
  const ChatFolderBarModel bar = build(family);
  EXPECT_EQ(bar.selectedIndex, 2);
  // All: 2 + 3 (the muted choir's 7 do not count); Unread: the same; Family: selected; Quiet: all muted;
  // the untitled folder has no rules, so it collects every chat.
  EXPECT_EQ(badges(bar), (QList<int>{5, 5, 0, 0, 5}));
  EXPECT_EQ(bar.segments[0].semanticLabel, u"All, 5 unread messages"_s);
  EXPECT_EQ(bar.segments[3].semanticLabel, u"Quiet"_s);

  ChatFolderDisplayPrefs off;
  off.showUnreadCounters = false;
  EXPECT_EQ(badges(build(family, off)), (QList<int>{0, 0, 0, 0, 0}));
}

TEST_F(ChatFolderBarModelTest, AHiddenUnreadFolderLeavesTheBarAndAMissingSelectionMarksTheFirstTab) {
  ChatFolderDisplayPrefs prefs;
  prefs.showUnreadFolder = false;
  const ChatFolderBarModel bar = build(unreadFolder(), prefs);
  ASSERT_EQ(bar.folders.size(), 4);
  EXPECT_EQ(bar.folders[1].id, u"family"_s);
  EXPECT_EQ(bar.selectedIndex, 0);
  EXPECT_EQ(bar.segments[0].badgeCount, 0);  // the marked tab counts nothing
}

TEST_F(ChatFolderBarModelTest, AnUntitledFolderShowsItsIconOnlyAndIsReadOutByItsIconName) {
  const ChatFolderBarModel bar = build(builtInAllChatsFolder(), {}, u"ru");
  const HalvorenSegment& music = bar.segments[4];
  EXPECT_FALSE(music.label.has_value());
  EXPECT_EQ(music.icon, chatFolderGlyph(u"musicNotes"_s).regular);
  EXPECT_EQ(music.key, u"chat-folder-chip-music"_s);
  EXPECT_EQ(music.semanticLabel, u"Ноты, 5 непрочитанных сообщений"_s);
  EXPECT_EQ(bar.segments[2].semanticLabel, u"Family, 5 непрочитанных сообщений"_s);
  EXPECT_EQ(bar.segments[0].label, u"Все"_s);
}

}  // namespace
}  // namespace halvoren
