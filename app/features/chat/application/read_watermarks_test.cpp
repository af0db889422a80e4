#include "app/features/chat/application/read_watermarks.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

ChatListItem row(qint64 id, qint64 unread, std::optional<qint64> lastMessageId) {
  ChatListItem item;
  item.id = id;
  item.unreadCount = unread;
  item.lastMessageId = lastMessageId;
  return item;
}

TEST(ChatReadWatermarksTest, AWatermarkNeverGoesDown) {
  ChatReadWatermarks marks;
  marks.mark(1, 50);
  marks.mark(1, 40);
  EXPECT_EQ(marks.watermarkOf(1), 50);
  marks.mark(1, 60);
  EXPECT_EQ(marks.watermarkOf(1), 60);
  EXPECT_EQ(marks.watermarkOf(2), std::nullopt);
  marks.clear();
  EXPECT_EQ(marks.watermarkOf(1), std::nullopt);
  EXPECT_TRUE(marks.entries().isEmpty());
}

TEST(ChatReadWatermarksTest, KeepsThe256MostRecentlyMarkedChats) {
  ChatReadWatermarks marks;
  for (qint64 chat = 1; chat <= 257; ++chat) marks.mark(chat, 10);
  EXPECT_EQ(marks.watermarkOf(1), std::nullopt);
  EXPECT_EQ(marks.watermarkOf(2), 10);
  EXPECT_EQ(marks.entries().size(), 256);

  // Marking again makes a chat the newest: the next chat pushes out the one after it.
  marks.mark(2, 5);
  marks.mark(300, 1);
  EXPECT_EQ(marks.watermarkOf(2), 10);
  EXPECT_EQ(marks.watermarkOf(3), std::nullopt);
}

TEST(ChatReadWatermarksTest, StaleUnreadCountsOfReadChatsBecomeZero) {
  ChatReadWatermarks marks;
  const ChatRows rows{row(1, 3, 120), row(2, 3, 120), row(3, 3, std::nullopt), row(4, 0, 120), row(5, 2, 10)};
  EXPECT_EQ(marks.applyTo(rows), rows) << "no watermarks, nothing changes";

  marks.mark(1, 120);
  marks.mark(2, 119);
  marks.mark(3, 500);
  marks.mark(4, 500);
  const ChatRows applied = marks.applyTo(rows);
  ASSERT_EQ(applied.size(), rows.size());
  EXPECT_EQ(applied[0].unreadCount, 0);
  EXPECT_EQ(applied[1].unreadCount, 3) << "read up to 119 of 120";
  EXPECT_EQ(applied[2].unreadCount, 3) << "no last message to compare";
  EXPECT_EQ(applied[3], rows[3]);
  EXPECT_EQ(applied[4], rows[4]) << "no watermark for this chat";
  EXPECT_FALSE(applied.sameRow(0, rows, 0)) << "the read row is new; the list given keeps its badge";
  EXPECT_EQ(rows[0].unreadCount, 3);
  for (qsizetype i = 1; i < rows.size(); ++i)
    EXPECT_TRUE(applied.sameRow(i, rows, i)) << "unchanged row " << i;
}

}  // namespace
}  // namespace halvoren
