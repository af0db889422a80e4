// Ticking a chat into a folder, and the picks of the pins sheet.
#include "app/features/chat/presentation/folder_views/chat_folder_membership.h"

#include "app/features/chat/presentation/folder_views/chat_list_view_test_support.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QList<qint64> consecutiveIds(qint64 first, int count) {
  QList<qint64> ids;
  for (int i = 0; i < count; ++i) ids.append(first + i);
  return ids;
}

TEST(ChatFolderMembershipTest, TickingMovesAChatFromNeverToAlwaysAndUntickingLeavesNeverAlone) {
  ChatFolderDef folder = testing::customFolder(u"f"_s, u"F"_s);
  folder.alwaysChatIds = {1};
  folder.neverChatIds = {5, 9};

  const ChatFolderToggle ticked = chatFolderWithToggledChat(folder, 9);
  EXPECT_TRUE(ticked.added);
  EXPECT_FALSE(ticked.brokenLimit.has_value());
  EXPECT_EQ(ticked.folder.alwaysChatIds, (QList<qint64>{1, 9}));
  EXPECT_EQ(ticked.folder.neverChatIds, (QList<qint64>{5}));

  const ChatFolderToggle unticked = chatFolderWithToggledChat(ticked.folder, 9);
  EXPECT_FALSE(unticked.added);
  EXPECT_EQ(unticked.folder.alwaysChatIds, (QList<qint64>{1}));
  EXPECT_EQ(unticked.folder.neverChatIds, (QList<qint64>{5}));  // not put back
}

TEST(ChatFolderMembershipTest, TheTwoHundredAndFirstChatBreaksTheListLimit) {
  ChatFolderDef folder = testing::customFolder(u"f"_s, u"F"_s);
  folder.alwaysChatIds = consecutiveIds(1, kChatFolderPinnedChatsMax - 1);
  EXPECT_FALSE(chatFolderWithToggledChat(folder, 1000).brokenLimit.has_value());  // the 200th fits
  folder.alwaysChatIds = consecutiveIds(1, kChatFolderPinnedChatsMax);
  EXPECT_EQ(chatFolderWithToggledChat(folder, 1000).brokenLimit, ChatFolderLimitKind::tooManyAlwaysChats);
  EXPECT_FALSE(chatFolderWithToggledChat(folder, 5).brokenLimit.has_value());  // taking one out always works
}

TEST(ChatFolderMembershipTest, PicksStopAtTwoHundredAndCountThoseNotLoaded) {
  ChatFolderPicks picks(consecutiveIds(1, 200));
  EXPECT_TRUE(picks.atLimit());
  EXPECT_FALSE(picks.toggle(500));
  EXPECT_FALSE(picks.isPicked(500));
  EXPECT_TRUE(picks.toggle(7));
  EXPECT_EQ(picks.ids().size(), 199);
  EXPECT_TRUE(picks.toggle(500));
  EXPECT_EQ(picks.ids().back(), 500);

  ChatFolderPicks few({3, 3, 8, 42});
  EXPECT_EQ(few.ids(), (QList<qint64>{3, 8, 42}));  // each chat once, order kept
  EXPECT_EQ(few.hiddenCount({testing::chatRow(3, u"a"_s), testing::chatRow(4, u"b"_s)}), 2);
}

}  // namespace
}  // namespace halvoren
