#include "app/features/chat/application/chat_list_reducer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::DateTime;

constexpr qint64 kMe = 7;
const DateTime kNow = DateTime::local(2024, 3, 1, 12, 30);

ChatListItem chat(qint64 id, bool group = true) {
  ChatListItem row;
  row.id = id;
  row.editAbout().type = group ? ChatType::GROUP : ChatType::PERSONAL;
  row.editAbout().isGroup = group;
  row.editAbout().title = u"Chat "_s + QString::number(id);
  row.lastMessageId = 100;
  row.lastMessageText = u"old"_s;
  row.lastMessageType = u"TEXT"_s;
  row.lastMessageSenderName = u"Old Sender"_s;
  row.lastMessageAt = DateTime::utc(2024, 1, 1);
  return row;
}

QList<qint64> idsOf(const ChatRows& rows) {
  QList<qint64> ids;
  for (const auto& r : rows) ids.append(r.id);
  return ids;
}

ChatRows rowsOf(const ChatListPatch& patch) {
  const auto* replace = std::get_if<ReplaceChatList>(&patch);
  EXPECT_TRUE(replace) << "expected a replaced list";
  return replace ? replace->rows : ChatRows{};
}

ChatActivityEvent activity(qint64 chatId, qint64 unread, QString preview, std::optional<QString> type,
                           std::optional<qint64> sender = 9) {
  return ChatActivityEvent{.chatId = chatId,
                           .unreadCount = unread,
                           .preview = std::move(preview),
                           .lastMessageId = 150,
                           .senderId = sender,
                           .senderName = u"Anna"_s,
                           .messageType = std::move(type)};
}

TEST(ChatListReducerTest, EachEventKindGivesItsPatch) {
  const ChatRows rows{chat(1), chat(2)};
  struct Case {
    const char* name;
    UserRealtimeEvent event;
    int patchIndex;  // 0 replace, 1 refresh, 2 no change
  };
  const Case cases[] = {
      {"activity of a listed chat", activity(2, 1, u"hi"_s, u"TEXT"_s), 0},
      {"activity of a chat not in the list", activity(3, 1, u"hi"_s, u"TEXT"_s), 1},
      {"created", ChatCreatedEvent{.chatId = 3}, 1},
      {"removed, listed", ChatRemovedEvent{.chatId = 1}, 0},
      {"removed, not listed", ChatRemovedEvent{.chatId = 3}, 2},
      {"joined", ChatParticipantSelfEvent{.chatId = 3, .action = u"added"_s}, 1},
      {"left", ChatParticipantSelfEvent{.chatId = 1, .action = u"removed"_s}, 2},
      {"profile of nobody listed", UserProfileChangedEvent{.userId = 99, .firstName = u"X"_s}, 2},
      {"pins", UserPinsChangedEvent{.chatId = 1}, 2},
      {"survey", GroupSurveyAvailableEvent{.groupId = 1, .meetingId = 2}, 2},
      {"sign-in code", AuthOtpEvent{.code = u"123"_s, .eventId = u"e"_s}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reduceUserChannelEvent(rows, c.event, kMe, kNow).index(), size_t(c.patchIndex)) << c.name;
  }
  EXPECT_EQ(idsOf(rowsOf(reduceUserChannelEvent(rows, ChatRemovedEvent{.chatId = 1}, kMe, kNow))),
            QList<qint64>{2});
}

TEST(ChatListReducerTest, ActivityMovesTheChatToTheFrontWithTheEvent) {
  ChatListItem personal = chat(3, false);
  personal.lastMessageSenderName.reset();
  const ChatRows rows{chat(1), chat(2), personal};

  const ChatRows moved =
      rowsOf(reduceUserChannelEvent(rows, activity(2, 4, u"new"_s, u"IMAGE"_s), kMe, kNow));
  EXPECT_EQ(idsOf(moved), (QList<qint64>{2, 1, 3}));
  const ChatListItem& row = moved.first();
  EXPECT_EQ(row.unreadCount, 4);
  EXPECT_EQ(row.lastMessageText, u"new"_s);
  EXPECT_EQ(row.lastMessageType, u"IMAGE"_s);
  EXPECT_EQ(row.lastMessageAt, kNow);
  EXPECT_EQ(row.lastMessageSenderName, u"Anna"_s);
  EXPECT_FALSE(row.lastMessageIsMine);
  EXPECT_EQ(row.lastMessageId, 100) << "the last message id waits for the next page";

  // Nothing to show: the old preview stays, the rest changes.
  const ChatListItem kept =
      rowsOf(reduceUserChannelEvent(rows, activity(1, 2, u""_s, std::nullopt), kMe, kNow)).first();
  EXPECT_EQ(kept.lastMessageText, u"old"_s);
  EXPECT_EQ(kept.lastMessageType, u"TEXT"_s);
  EXPECT_EQ(kept.unreadCount, 2);
  EXPECT_EQ(kept.lastMessageAt, kNow);

  // An empty preview with a type replaces the text.
  const ChatListItem typed =
      rowsOf(reduceUserChannelEvent(rows, activity(1, 2, u""_s, u"VOICE"_s), kMe, kNow)).first();
  EXPECT_EQ(typed.lastMessageText, u""_s);
  EXPECT_EQ(typed.lastMessageType, u"VOICE"_s);

  // The user's own message, and any message of a personal chat, carry no sender name.
  const ChatListItem own =
      rowsOf(reduceUserChannelEvent(rows, activity(1, 0, u"x"_s, u"TEXT"_s, kMe), kMe, kNow)).first();
  EXPECT_TRUE(own.lastMessageIsMine);
  EXPECT_EQ(own.lastMessageSenderName, std::nullopt);
  const ChatListItem peer =
      rowsOf(reduceUserChannelEvent(rows, activity(3, 1, u"x"_s, u"TEXT"_s), kMe, kNow)).first();
  EXPECT_EQ(peer.lastMessageSenderName, std::nullopt);
  // Without a known user nothing is the user's own.
  EXPECT_FALSE(
      rowsOf(reduceUserChannelEvent(rows, activity(1, 0, u"x"_s, u"TEXT"_s, kMe), std::nullopt, kNow))
          .first()
          .lastMessageIsMine);
}

TEST(ChatListReducerTest, AClearActivityOnlyClearsAnUnreadBadge) {
  ChatListItem unread = chat(2);
  unread.unreadCount = 5;
  const ChatRows rows{chat(1), unread};
  ChatActivityEvent clear = activity(2, 0, u""_s, std::nullopt);
  clear.kind = u"CLEAR"_s;

  const ChatRows cleared = rowsOf(reduceUserChannelEvent(rows, clear, kMe, kNow));
  EXPECT_EQ(idsOf(cleared), (QList<qint64>{1, 2})) << "the row stays in place";
  EXPECT_EQ(cleared[1].unreadCount, 0);
  EXPECT_EQ(cleared[1].lastMessageAt, unread.lastMessageAt);

  clear.chatId = 1;
  EXPECT_TRUE(std::holds_alternative<NoChatListChange>(reduceUserChannelEvent(rows, clear, kMe, kNow)));
  clear.chatId = 3;
  EXPECT_TRUE(std::holds_alternative<NoChatListChange>(reduceUserChannelEvent(rows, clear, kMe, kNow)));
}

TEST(ChatListReducerTest, APeersNewNameOrPictureChangesTheirPersonalChats) {
  ChatListItem withPeer = chat(1, false);
  withPeer.editAbout().peerUserId = 50;
  withPeer.editAbout().title = u"Anna Lee"_s;
  withPeer.editAbout().avatarUrl = u"old.png"_s;
  ChatListItem other = chat(2, false);
  other.editAbout().peerUserId = 60;
  const ChatRows rows{withPeer, other};

  const auto apply = [&](UserProfileChangedEvent e) { return reduceUserChannelEvent(rows, e, kMe, kNow); };
  const ChatRows renamed = rowsOf(
      apply({.userId = 50, .firstName = u"Anna"_s, .lastName = u"Smith"_s, .avatarUrl = u"old.png"_s}));
  EXPECT_EQ(renamed[0].title(), u"Anna Smith"_s);
  EXPECT_EQ(renamed[1], other);

  // A user name alone never renames; the picture still changes, and an absent one removes it.
  const ChatRows pictured = rowsOf(apply({.userId = 50, .username = u"annie"_s}));
  EXPECT_EQ(pictured[0].title(), u"Anna Lee"_s);
  EXPECT_EQ(pictured[0].avatarUrl(), std::nullopt);

  // First and last names that are blank fall back to the user name.
  const ChatRows byUsername =
      rowsOf(apply({.userId = 50, .firstName = u"  "_s, .username = u"annie"_s, .avatarUrl = u"old.png"_s}));
  EXPECT_EQ(byUsername[0].title(), u"annie"_s);

  EXPECT_TRUE(std::holds_alternative<NoChatListChange>(
      apply({.userId = 50, .firstName = u"Anna"_s, .lastName = u"Lee"_s, .avatarUrl = u"old.png"_s})));
}

// Applying a run of events at once gives what applying them one by one gives: the same rows (or none when
// nothing changed) and a refresh when any of them asked for one.
TEST(ChatListReducerTest, ARunOfEventsAppliedAtOnceMatchesThemOneByOne) {
  ChatListItem peer = chat(5, false);
  peer.editAbout().peerUserId = 40;
  ChatListItem pinned = chat(6);
  pinned.editAbout().pinned = true;
  pinned.unreadCount = 2;
  const ChatRows rows{chat(1), chat(2), chat(3), chat(4), peer, pinned};
  const auto clear = [](qint64 chatId) {
    ChatActivityEvent e{.chatId = chatId};
    e.kind = u"CLEAR"_s;
    return e;
  };
  struct Case {
    const char* name;
    ChatRows rows;
    QList<UserRealtimeEvent> events;
  };
  const Case cases[] = {
      {"nothing", rows, {}},
      {"one activity", rows, {activity(3, 1, u"hi"_s, u"TEXT"_s)}},
      {"the same chat twice, then another, then the first again",
       rows,
       {activity(3, 1, u"a"_s, u"TEXT"_s), activity(3, 2, u"b"_s, u"TEXT"_s),
        activity(1, 1, u"c"_s, u"TEXT"_s), activity(3, 3, u"d"_s, std::nullopt)}},
      {"a read elsewhere after the chat moved, and of a row without unread messages",
       rows,
       {activity(4, 5, u"a"_s, u"TEXT"_s), clear(4), clear(2), clear(6)}},
      {"a removed chat that then has activity asks for the list",
       rows,
       {activity(2, 1, u"a"_s, u"TEXT"_s), ChatRemovedEvent{.chatId = 2}, activity(2, 1, u"b"_s, u"TEXT"_s)}},
      {"a removed chat is gone whether it had moved or not",
       rows,
       {ChatRemovedEvent{.chatId = 4}, activity(1, 1, u"a"_s, u"TEXT"_s), ChatRemovedEvent{.chatId = 1}}},
      {"a renamed peer whose chat moved before and after",
       rows,
       {activity(5, 1, u"a"_s, u"TEXT"_s), UserProfileChangedEvent{.userId = 40, .firstName = u"Vera"_s},
        activity(5, 2, u"b"_s, u"TEXT"_s), UserProfileChangedEvent{.userId = 40, .firstName = u"Vera"_s}}},
      {"new and joined chats and events the list ignores",
       rows,
       {ChatCreatedEvent{.chatId = 9}, ChatParticipantSelfEvent{.chatId = 9, .action = u"removed"_s},
        activity(2, 1, u"a"_s, u"TEXT"_s), ChatParticipantSelfEvent{.chatId = 9, .action = u"added"_s}}},
      {"only a read of a row without unread messages changes nothing", rows, {clear(1), clear(8)}},
      {"activity of a chat not listed", rows, {activity(8, 1, u"a"_s, u"TEXT"_s)}},
      {"a chat listed twice",
       {chat(1), chat(2), chat(1), chat(3)},
       {activity(3, 1, u"a"_s, u"TEXT"_s), activity(1, 4, u"b"_s, u"TEXT"_s), clear(1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<TimedUserRealtimeEvent> timed;
    ChatRows expected = c.rows;
    bool expectChange = false;
    bool expectRefresh = false;
    for (qsizetype i = 0; i < c.events.size(); ++i) {
      const DateTime at = kNow + std::chrono::seconds(i);
      timed.append(TimedUserRealtimeEvent{c.events[i], at});
      const ChatListPatch patch = reduceUserChannelEvent(expected, c.events[i], kMe, at);
      if (const auto* replace = std::get_if<ReplaceChatList>(&patch)) {
        expected = replace->rows;
        expectChange = true;
      }
      expectRefresh |= std::holds_alternative<RefreshChatList>(patch);
    }
    const ChatListBurstPatch merged = reduceUserChannelEvents(c.rows, timed, kMe);
    EXPECT_EQ(merged.refresh, expectRefresh);
    ASSERT_EQ(merged.rows.has_value(), expectChange);
    if (merged.rows) {
      EXPECT_EQ(*merged.rows, expected);
    }
  }
}

// Long runs over many rows: every kind of event, chats moved many times, reads before and after moves,
// removals followed by activity, peers renamed between moves (or, without renames, messages that bring no
// line); the run at once must give what the events give one by one, and keep every row it left as it was.
TEST(ChatListReducerTest, LongMixedRunsMatchThemOneByOne) {
  struct Case {
    const char* name;
    int rows;
    int events;
    quint32 seed;
    bool renames = true;
  };
  const Case cases[] = {
      {"few rows, many events each", 8, 200, 1},
      {"many rows, a few events each", 120, 300, 2},
      {"more events than rows", 40, 400, 3},
      {"a long run over a mid-sized list", 30, 150, 4},
      {"few rows, many events each, no renames", 8, 200, 5, false},
      {"many rows, a few events each, no renames", 120, 300, 6, false},
      {"more events than rows, no renames", 40, 400, 7, false},
      {"a short run, no renames", 12, 20, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quint32 state = c.seed;
    const auto next = [&state](quint32 bound) {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) % bound;
    };
    ChatRows rows;
    for (int i = 1; i <= c.rows; ++i) {
      ChatListItem row = chat(i, i % 2 == 0);
      row.unreadCount = i % 3;
      if (i % 2) row.editAbout().peerUserId = 500 + i % 5;
      rows.append(row);
    }
    QList<TimedUserRealtimeEvent> timed;
    ChatRows expected = rows;
    bool expectChange = false;
    bool expectRefresh = false;
    for (int k = 0; k < c.events; ++k) {
      const qint64 chatId = 1 + qint64(next(quint32(c.rows + c.rows / 4)));  // a quarter not listed
      UserRealtimeEvent event;
      switch (next(10)) {
        case 0:
        case 1: {
          ChatActivityEvent e{.chatId = chatId};
          e.kind = u"CLEAR"_s;
          event = e;
          break;
        }
        case 2:
          event = ChatRemovedEvent{.chatId = chatId};
          if (next(4) != 0) event = activity(chatId, 1, u"x"_s, u"TEXT"_s);  // removals are rarer
          break;
        case 3:
          if (!c.renames) {
            event = activity(chatId, qint64(next(3)), QString(), std::nullopt);
            break;
          }
          event = UserProfileChangedEvent{.userId = 500 + qint64(next(6)),
                                          .firstName = u"Name "_s + QString::number(next(3)),
                                          .avatarUrl = next(2) ? std::optional(u"a.png"_s) : std::nullopt};
          break;
        case 4:
          event = ChatCreatedEvent{.chatId = chatId};
          if (next(3) != 0) event = activity(chatId, 2, u"y"_s, std::nullopt, kMe);
          break;
        default:
          event =
              activity(chatId, qint64(next(5)), u"m"_s + QString::number(k), u"TEXT"_s, next(2) ? kMe : 9);
      }
      const DateTime at = kNow + std::chrono::seconds(k);
      timed.append(TimedUserRealtimeEvent{event, at});
      const ChatListPatch patch = reduceUserChannelEvent(expected, event, kMe, at);
      if (const auto* replace = std::get_if<ReplaceChatList>(&patch)) {
        expected = replace->rows;
        expectChange = true;
      }
      expectRefresh |= std::holds_alternative<RefreshChatList>(patch);
    }
    const ChatListBurstPatch merged = reduceUserChannelEvents(rows, timed, kMe);
    EXPECT_EQ(merged.refresh, expectRefresh);
    ASSERT_EQ(merged.rows.has_value(), expectChange);
    if (merged.rows) {
      EXPECT_EQ(idsOf(*merged.rows), idsOf(expected));
      EXPECT_EQ(*merged.rows, expected);
      for (qsizetype i = 0; i < merged.rows->size(); ++i) {
        const qsizetype was = rows.indexOf(merged.rows->at(i).id);
        if (was >= 0 && merged.rows->at(i) == rows[was]) {
          EXPECT_TRUE(merged.rows->sameRow(i, rows, was)) << "an unchanged row is the very row: " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace halvoren
