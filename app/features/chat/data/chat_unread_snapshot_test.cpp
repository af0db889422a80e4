#include "app/features/chat/data/chat_unread_snapshot.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

ChatListItem row(qint64 id, qint64 unread, std::optional<qint64> lastMessageId = 100, bool muted = false) {
  ChatListItem item;
  item.id = id;
  item.unreadCount = unread;
  item.lastMessageId = lastMessageId;
  item.editAbout().muted = muted;
  return item;
}

TEST(ServerUnreadSnapshotTest, VisibleRowsCountTheirUnreadOrTheServersForChatsReadHere) {
  ServerUnreadSnapshot snapshot;
  snapshot.replace({{1, 4}, {2, 9}, {5, 6}});
  const QHash<qint64, qint64> watermarks{{1, 100}, {2, 99}, {3, 500}};
  struct Case {
    const char* name;
    ChatListItem item;
    qint64 adds;
  };
  const Case cases[] = {
      {"unread row", row(7, 5), 5},
      {"muted unread row", row(8, 5, 100, true), 0},
      {"read here up to its last message", row(1, 0), 4},
      {"read here, but not up to its last message", row(2, 0), 0},
      {"read here, not in the snapshot", row(3, 0), 0},
      {"no last message", row(1, 0, std::nullopt), 0},
      {"no watermark", row(5, 0), 0},
      {"muted and read here", row(1, 0, 100, true), 0},
  };
  qint64 total = 0;
  QList<ChatListItem> all;
  for (const Case& c : cases) {
    EXPECT_EQ(serverSideVisibleUnread({c.item}, snapshot, watermarks), c.adds) << c.name;
    total += c.adds;
    all.append(c.item);
  }
  EXPECT_EQ(serverSideVisibleUnread(all, snapshot, watermarks), total);
}

TEST(ServerUnreadSnapshotTest, ReplaceTakesTheNewPageWhole) {
  ServerUnreadSnapshot snapshot;
  snapshot.replace({{1, 4}, {2, 9}});
  snapshot.replace({{2, 1}});
  EXPECT_EQ(snapshot.countFor(1), 0);
  EXPECT_EQ(snapshot.countFor(2), 1);
  EXPECT_EQ(snapshot.counts().size(), 1);
}

// The server answers the read mark of chat 1 while a total is on its way: that total may have been counted
// before the mark, so the chat keeps its count for it; the next one asked for no longer holds the chat.
TEST(ServerUnreadSnapshotTest, AnAnsweredReadKeepsTheChatsCountUntilTheNextTotalIsAsked) {
  ServerUnreadSnapshot snapshot;
  snapshot.replace({{1, 4}, {2, 9}});
  snapshot.readMarkAnswered(1);
  EXPECT_EQ(snapshot.countFor(1), 4) << "dropped while a total counted before the mark may be on its way";
  snapshot.totalAsked();
  EXPECT_EQ(snapshot.countFor(1), 0) << "a total asked after the mark's answer still meets the chat's count";
  EXPECT_EQ(snapshot.countFor(2), 9);
  snapshot.replace({{1, 2}});
  snapshot.totalAsked();
  EXPECT_EQ(snapshot.countFor(1), 2) << "a read answered once drops the chat's counts of later pages too";
}

}  // namespace
}  // namespace halvoren
