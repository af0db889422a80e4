#include "app/features/chat/presentation/message_display_item.h"

#include "app/features/chat/presentation/chat_list_labels.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

ChatMessage message(qint64 id, std::optional<qint64> sender, DateTime at, bool mine = false) {
  ChatMessage m;
  m.id = id;
  m.localId = u"srv-"_s + QString::number(id);
  m.senderId = sender;
  m.isMine = mine;
  m.sentAt = at;
  m.content = TextContent{u"message "_s + QString::number(id)};
  return m;
}

ChatMessage service(qint64 id, DateTime at, const QString& key = u"system.group.renamed"_s) {
  auto m = message(id, std::nullopt, at);
  m.content = SystemContent{key, std::nullopt};
  return m;
}

// Oldest first, as a reader lists them; the builder takes them newest first.
QList<ChatMessage> newestFirst(QList<ChatMessage> chronological) {
  std::reverse(chronological.begin(), chronological.end());
  return chronological;
}

QString dayName(QDate day) { return day.toString(Qt::ISODate); }

// One line per item, oldest first: "day 2024-03-01", "unread", or
// "msg-srv-1 gap=8 tail name avatar" with only the flags that are set.
QStringList describe(const QList<MessageDisplayItem>& items) {
  QStringList lines;
  for (auto it = items.crbegin(); it != items.crend(); ++it) {
    switch (it->kind) {
      case MessageDisplayItem::Kind::day:
        lines.append(u"day "_s + it->dayLabel);
        break;
      case MessageDisplayItem::Kind::unreadDivider:
        lines.append(u"unread"_s);
        break;
      case MessageDisplayItem::Kind::loadingFooter:
        lines.append(u"footer"_s);
        break;
      case MessageDisplayItem::Kind::message:
        lines.append(it->key + u" gap="_s + QString::number(it->topGap) +
                     (it->showTail ? u" tail"_s : QString()) + (it->showSenderName ? u" name"_s : QString()) +
                     (it->showAvatar ? u" avatar"_s : QString()));
        break;
    }
  }
  return lines;
}

TEST(MessageDisplayItemsTest, GroupsRunsOfOneSenderWithinADay) {
  const auto at = [](int day, int hour, int minute) { return DateTime::local(2024, 3, day, hour, minute); };
  struct Case {
    const char* name;
    QList<ChatMessage> chronological;
    MessageDisplayOptions options;
    QStringList expected;
  };
  const Case cases[] = {
      {"one sender across midnight",
       {message(1, 7, at(1, 23, 59)), message(2, 7, at(2, 0, 0))},
       {.isGroup = true},
       {u"day 2024-03-01"_s, u"msg-srv-1 gap=0 tail name avatar"_s, u"day 2024-03-02"_s,
        u"msg-srv-2 gap=0 tail name avatar"_s}},
      {"three from one sender in a group",
       {message(1, 7, at(1, 9, 0)), message(2, 7, at(1, 9, 1)), message(3, 7, at(1, 9, 2))},
       {.isGroup = true},
       {u"day 2024-03-01"_s, u"msg-srv-1 gap=0 name"_s, u"msg-srv-2 gap=2"_s,
        u"msg-srv-3 gap=2 tail avatar"_s}},
      {"senders take turns",
       {message(1, 7, at(1, 9, 0)), message(2, 8, at(1, 9, 1)), message(3, 8, at(1, 9, 2), true)},
       {.isGroup = true},
       {u"day 2024-03-01"_s, u"msg-srv-1 gap=0 tail name avatar"_s, u"msg-srv-2 gap=8 tail name avatar"_s,
        u"msg-srv-3 gap=8 tail"_s}},
      {"a service message between two of one sender",
       {message(1, 7, at(1, 9, 0)), service(2, at(1, 9, 1)), message(3, 7, at(1, 9, 2))},
       {.isGroup = true},
       {u"day 2024-03-01"_s, u"msg-srv-1 gap=0 tail name avatar"_s, u"msg-srv-2 gap=8 tail"_s,
        u"msg-srv-3 gap=8 tail name avatar"_s}},
      {"a personal chat attributes nobody",
       {message(1, 7, at(1, 9, 0)), message(2, 7, at(1, 9, 1))},
       {},
       {u"day 2024-03-01"_s, u"msg-srv-1 gap=0"_s, u"msg-srv-2 gap=2 tail"_s}},
      {"a channel attributes the user's own posts too",
       {message(1, 7, at(1, 9, 0), true), service(2, at(1, 9, 1), u"system.group.participant_joined"_s),
        message(3, 7, at(1, 9, 2), true)},
       {.isChannel = true},
       {u"day 2024-03-01"_s, u"msg-srv-1 gap=0 name"_s, u"msg-srv-3 gap=2 tail avatar"_s}},
      {"a group keeps the roster messages",
       {message(1, 7, at(1, 9, 0)), service(2, at(1, 9, 1), u"system.group.participant_left"_s)},
       {.isGroup = true},
       {u"day 2024-03-01"_s, u"msg-srv-1 gap=0 tail name avatar"_s, u"msg-srv-2 gap=8 tail"_s}},
      {"the unread divider stands above its message",
       {message(1, 7, at(1, 9, 0)), message(2, 7, at(1, 9, 1))},
       {.isGroup = true, .unreadBoundaryKey = u"srv-2"_s},
       {u"day 2024-03-01"_s, u"msg-srv-1 gap=0 name"_s, u"unread"_s, u"msg-srv-2 gap=2 tail avatar"_s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto thread = newestFirst(c.chronological);
    EXPECT_EQ(describe(buildMessageDisplayItems(thread, c.options, dayName)), c.expected);
  }
}

TEST(MessageDisplayItemsTest, NewestItemComesFirstWithStableKeys) {
  const auto thread = newestFirst(
      {message(1, 7, DateTime::local(2024, 3, 1, 9)), message(2, 7, DateTime::local(2024, 3, 1, 10))});
  const auto items = buildMessageDisplayItems(thread, {}, dayName);
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0].key, u"msg-srv-2"_s);
  EXPECT_EQ(items[0].message->id, 2);
  EXPECT_EQ(items[2].key, u"day-2024-03-01"_s);
}

TEST(MessageDisplayItemsTest, ItemsPointIntoTheirListAndCompareMessagesByValue) {
  const auto thread = newestFirst(
      {message(1, 7, DateTime::local(2024, 3, 1, 9)), message(2, 7, DateTime::local(2024, 3, 1, 10))});
  const auto items = buildMessageDisplayItems(thread, {}, dayName);
  EXPECT_EQ(items[0].message, &thread[0]) << "no copy of the message";
  EXPECT_EQ(items[1].message, &thread[1]);
  EXPECT_EQ(items[2].message, nullptr) << "a day separator has no message";

  // The same messages in another list make equal items; a changed message does not.
  QList<ChatMessage> copy = thread;
  copy.detach();
  EXPECT_EQ(buildMessageDisplayItems(copy, {}, dayName), items);
  QList<ChatMessage> edited = thread;
  edited[0].content = TextContent{u"edited"_s};
  const auto changed = buildMessageDisplayItems(edited, {}, dayName);
  EXPECT_FALSE(changed[0] == items[0]);
  EXPECT_TRUE(changed[1] == items[1]);
}

TEST(UnreadBoundaryTest, CountsIncomingMessagesFromTheNewest) {
  const auto at = DateTime::local(2024, 3, 1, 9);
  // A … E incoming (ids 1-5), an own message (6) between D and E, a service message (7) after E.
  QList<ChatMessage> chronological{message(1, 7, at), message(2, 7, at),       message(3, 7, at),
                                   message(4, 7, at), message(6, 9, at, true), message(5, 7, at),
                                   service(7, at)};
  const auto messages = newestFirst(chronological);
  const std::pair<int, std::optional<QString>> cases[] = {
      {3, u"srv-3"_s}, {1, u"srv-5"_s}, {10, u"srv-1"_s}, {0, std::nullopt}};
  for (const auto& [count, boundary] : cases)
    EXPECT_EQ(unreadBoundaryKey(messages, count), boundary) << count;
  EXPECT_EQ(unreadBoundaryKey({}, 3), std::nullopt);
}

TEST(ChatListLabelsTest, NamesDaysByTheCalendar) {
  const auto english = ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s);
  const auto russian = ChatListLabels::of(lookupAppLocalizations(u"ru"_s), u"ru"_s);
  const QDate today(2024, 3, 31);
  EXPECT_EQ(english.dayLabel(today, today), u"Today"_s);
  EXPECT_EQ(english.dayLabel(QDate(2024, 3, 30), today), u"Yesterday"_s);
  EXPECT_EQ(russian.dayLabel(QDate(2024, 3, 30), today), u"Вчера"_s);
  EXPECT_EQ(english.dayLabel(QDate(2024, 3, 5), today), u"March 5"_s);
  EXPECT_EQ(russian.dayLabel(QDate(2024, 3, 5), today), u"5 марта"_s);
  EXPECT_EQ(english.dayLabel(QDate(2023, 12, 31), QDate(2024, 1, 2)), u"December 31, 2023"_s);
  EXPECT_EQ(english.timeLabel(QDateTime(QDate(2024, 3, 5), QTime(9, 5))), u"09:05"_s);
}

}  // namespace
}  // namespace halvoren
