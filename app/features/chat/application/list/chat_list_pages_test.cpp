#include "app/features/chat/application/list/chat_list_pages.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// A row with its last message `minute` minutes after 09:00 (none when negative).
ChatListItem chatAt(qint64 id, int minute, bool pinned = false) {
  ChatListItem row;
  row.id = id;
  row.editAbout().pinned = pinned;
  if (minute >= 0)
    row.lastMessageAt = foundation::DateTime::utc(2026, 3, 1, 9) + std::chrono::minutes(minute);
  return row;
}

QList<qint64> idsOf(const ChatRows& rows) {
  QList<qint64> ids;
  for (const ChatListItem& row : rows) ids.append(row.id);
  return ids;
}

TEST(ChatListPagesTest, AppendedPagesNeverRepeatAChat) {
  const ChatRows rows{chatAt(1, 50), chatAt(2, 40)};
  ChatListItem moved = chatAt(2, 60);
  moved.unreadCount = 9;
  const ChatRows next = appendChatListPage(rows, {moved, chatAt(3, 30), chatAt(3, 30), chatAt(4, 20)});
  EXPECT_EQ(idsOf(next), QList<qint64>({1, 2, 3, 4}));
  EXPECT_EQ(next[1].unreadCount, 0) << "the loaded row stays as it was";
  EXPECT_TRUE(next.sameRow(0, rows, 0) && next.sameRow(1, rows, 1)) << "loaded rows are shared, not copied";
}

TEST(ChatListPagesTest, SplicedChatsGoByRecencyAfterThePinnedRows) {
  const ChatRows rows{chatAt(1, 10, true), chatAt(2, 50), chatAt(3, 40), chatAt(4, -1)};
  struct Case {
    const char* name;
    QList<ChatListItem> fetched;
    QList<qint64> expected;
  };
  const Case cases[] = {
      {"newer than every row: right after the pinned run", {chatAt(9, 90)}, {1, 9, 2, 3, 4}},
      {"between two rows", {chatAt(9, 45)}, {1, 2, 9, 3, 4}},
      {"as old as a row with a smaller id: before it", {chatAt(9, 40)}, {1, 2, 9, 3, 4}},
      {"as old as a row with a larger id: after it", {chatAt(2, 50), chatAt(0, 40)}, {1, 2, 3, 0, 4}},
      {"without a last message: before the first such row", {chatAt(9, -1)}, {1, 2, 3, 9, 4}},
      {"listed or repeated chats are skipped", {chatAt(3, 90), chatAt(8, 5), chatAt(8, 5)}, {1, 2, 3, 8, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idsOf(spliceChatsByRecency(rows, c.fetched)), c.expected) << c.name;
  }
  EXPECT_EQ(idsOf(spliceChatsByRecency(ChatRows{chatAt(1, 10, true)}, {chatAt(5, 1)})),
            QList<qint64>({1, 5}));
  const ChatRows spliced = spliceChatsByRecency(rows, {chatAt(9, 45)});
  EXPECT_TRUE(spliced.sameRow(0, rows, 0) && spliced.sameRow(3, rows, 2)) << "listed rows stay shared";
}

}  // namespace
}  // namespace halvoren
