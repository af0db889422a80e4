// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/presentation/screen/chat_screen.h"

#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/application/conversation/chat_newest_bound.h"
#include "app/features/chat/application/conversation/chat_realtime_applier.h"
#include "app/features/chat/application/read_watermarks.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"
#include "app/features/chat/presentation/composer/chat_composer.h"
#include "app/features/chat/presentation/composer/composer_field_island.h"
#include "app/features/chat/presentation/message_display_item.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_screen_history_test_support.h"
#include "app/features/chat/presentation/scroll_to_bottom_fab.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>
#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

using namespace Qt::StringLiterals;

namespace halvoren::testing {
namespace {

TEST_F(ChatScreenHistoryTest, WheelingBackThroughALongChatKeepsTheRowsOnScreenAsPagesAndRefreshesLand) {
  ChatScreen* screen = show({.chatId = 1});
  ASSERT_NE(screen, nullptr);
  advance(kPageTime);
  ASSERT_EQ(loaded(), kPage);

  // 64 older pages, 3,200 messages back; every eighth page is out when the realtime connection comes back
  // (a server that misses its pings has it end every 35 s), and the newest page asked again lands beside it.
  constexpr int kPages = 64;
  int refreshes = 0;
  for (int page = 1; page <= kPages; ++page) {
    ASSERT_TRUE(wheelUntilAPageIsOut()) << "no older page asked after " << loaded() << " messages";
    const bool refresh = page % 8 == 0;
    if (refresh) {
      ++refreshes;
      socket.add(CentrifugoConnectionState::connecting);
      settleScreen();
      socket.add(CentrifugoConnectionState::connected);
      settleScreen();
      ASSERT_EQ(served->newestAsked, 1 + refreshes) << "the reconnect asked for no newest page";
    }
    landPagesKeepingTheTopMessage("older page " + std::to_string(page) + (refresh ? " and a refresh" : ""));
    if (HasFailure()) return;
    ASSERT_EQ(loaded(), kPage * (page + 1))
        << "after older page " << page << (refresh ? " and a refresh" : "");
  }
  // Each older page went on from the oldest message loaded.
  EXPECT_EQ(served->cursors.size(), kPages);
  EXPECT_EQ(served->cursors.last(), QString::number(12000 - kPage * kPages + 1));
}

// A busy chat left open at its newest message keeps only its newest pages, however many messages come; the
// member wheeling back from there still reaches the first message, every message once and in order.
TEST_F(ChatScreenHistoryTest, AChatLeftAtItsNewestKeepsItsNewestPagesAndPagesBackToItsStart) {
  served->newest = 600;
  show({.chatId = 1});
  advance(kPageTime);
  ASSERT_EQ(loaded(), kPage);

  qsizetype most = 0;
  for (qint64 id = 601; id <= 1200; ++id) {
    arrive(id);
    most = std::max(most, loaded());
    // A chat that keeps everything gets slower with every arrival: stopped here, not after the last.
    ASSERT_LE(most, ChatNewestBound::kKeepAtMost + 40)
        << "at message " << id << " the chat kept every message that came";
  }
  advance(kPageTime);
  // A newest page asked for a place to cut takes a second, and 30 more come meanwhile.
  EXPECT_LE(most, ChatNewestBound::kKeepAtMost + 40) << "the chat kept every message that came";
  EXPECT_TRUE(view()->rowRect(u"msg-srv-1200"_s)) << "the newest message is not on screen";

  while (stateOf({1, std::nullopt}).hasMore) {
    ASSERT_TRUE(wheelUntilAPageIsOut()) << "no older page asked after " << loaded() << " messages";
    advance(kPageTime);
  }
  const QList<ChatMessage> all = stateOf({1, std::nullopt}).messages;
  ASSERT_EQ(all.size(), 1200);
  for (qsizetype i = 0; i < all.size(); ++i) {
    ASSERT_EQ(all[i].id, 1200 - i) << "row " << i << " of the history paged back";
  }
}

// A busy chat opened on its unread messages: 30 messages a second from the peer for 45 s while the realtime
// connection drops and comes back every 20 s, each reconnect fetching the newest page again. With no input
// the rows on screen stay put; End, and then the button with its count, take the member to the newest message.
TEST_F(ChatScreenHistoryTest, ABusyChatOpenedAtItsUnreadMessagesHoldsStillUntilTheMemberGoesToTheNewest) {
  served->newest = 1000;
  show({.chatId = 1, .unreadCount = 30});
  advance(kPageTime);
  ASSERT_TRUE(view()->rowRect(kUnreadDividerKey)) << "the chat did not open on its unread messages";
  const auto held = topMessage();
  ASSERT_TRUE(held);

  qint64 next = served->newest + 1;
  for (int second = 1; second <= 45; ++second) {
    if (second % 20 == 0) {
      socket.add(CentrifugoConnectionState::connecting);
      settleScreen();
      socket.add(CentrifugoConnectionState::connected);
    }
    for (int i = 0; i < 30; ++i) arrive(next++);
    const auto now = view()->rowRect(held->first);
    ASSERT_TRUE(now) << "at " << second << " s " << held->first.toStdString() << " left the view";
    ASSERT_NEAR(now->bottom(), held->second, 0.5) << "at " << second << " s the rows on screen moved";
  }
  ScrollToBottomFab* button = screen_->messageList()->scrollToBottomButton();
  EXPECT_TRUE(button->isShown());
  EXPECT_GT(button->count(), 99) << "the button counts what arrived (as 99+)";

  const QString newest = u"msg-srv-"_s + QString::number(next - 1);
  key(*view(), Qt::Key_End);
  settleScreen();
  EXPECT_TRUE(view()->rowRect(newest)) << "End did not reach the newest message";
  EXPECT_EQ(view()->scrollOffset(), 0);

  // Back up a little, a few more messages, and the button.
  for (int step = 0; step < 5; ++step) wheelUp();
  for (int i = 0; i < 5; ++i) arrive(next++);
  advance(ChatRealtimeApplier::kSlicePace);  // the last slice of the stream goes in
  ASSERT_TRUE(button->isShown());
  EXPECT_EQ(button->count(), 5);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  advance(std::chrono::milliseconds(400));
  EXPECT_TRUE(view()->rowRect(u"msg-srv-"_s + QString::number(next - 1)))
      << "the button did not reach the newest";
  EXPECT_EQ(view()->scrollOffset(), 0);
  EXPECT_EQ(button->count(), 0);

  // By keyboard: hidden, the button is no Tab stop; shown, it is a button under its label that Return presses.
  EXPECT_FALSE(button->isEnabled() && (button->focusPolicy() & Qt::TabFocus)) << "hidden, Tab passes it by";
  for (int step = 0; step < 5; ++step) wheelUp();
  for (int i = 0; i < 3; ++i) arrive(next++);
  advance(ChatRealtimeApplier::kSlicePace);  // the last slice of the stream goes in
  ASSERT_TRUE(button->isShown());
  EXPECT_TRUE(button->isEnabled() && (button->focusPolicy() & Qt::TabFocus)) << "shown, Tab reaches it";
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
  EXPECT_EQ(read->role(), QAccessible::Button);
  EXPECT_FALSE(read->text(QAccessible::Name).isEmpty());
  button->setFocus(Qt::TabFocusReason);
  QTest::keyClick(button, Qt::Key_Return);
  advance(std::chrono::milliseconds(400));
  EXPECT_TRUE(view()->rowRect(u"msg-srv-"_s + QString::number(next - 1)))
      << "Return did not reach the newest";
  EXPECT_EQ(view()->scrollOffset(), 0);
}

// Read marks follow the rows the member has had on screen. Scrolled up into older history while messages
// arrive, nothing past the last row shown is read; End reads to the newest, in one mark; at the newest, a
// message that arrives is read.
TEST_F(ChatScreenHistoryTest, MessagesArrivingWhileScrolledUpAreReadOnlyOnceTheMemberReachesThem) {
  served->newest = 1000;
  show({.chatId = 1});
  advance(kPageTime);
  ASSERT_EQ(loaded(), kPage);
  EXPECT_EQ(lastBody(kMarkRead), foundation::Json({{"messageId", 1000}})) << "the newest row was on screen";
  for (int step = 0; step < 100 && view()->rowRect(u"msg-srv-1000"_s); ++step) wheelUp();
  ASSERT_FALSE(view()->rowRect(u"msg-srv-1000"_s)) << "the wheel never left the newest message";
  advance(std::chrono::seconds(2));
  const int marks = count(kMarkRead);

  for (qint64 id = 1001; id <= 1003; ++id) arrive(id);
  advance(std::chrono::seconds(2));
  EXPECT_EQ(count(kMarkRead), marks) << "marked past the last row shown: " << lastBody(kMarkRead).dump();
  EXPECT_EQ(container->read(chatReadWatermarksProvider)->watermarkOf(1), 1000)
      << "the chat shows the messages below the view as read";
  ASSERT_TRUE(screen_->messageList()->scrollToBottomButton()->isShown());

  key(*view(), Qt::Key_End);
  settleScreen();
  ASSERT_TRUE(view()->rowRect(u"msg-srv-1003"_s)) << "End did not reach the newest message";
  EXPECT_EQ(count(kMarkRead), marks + 1);
  EXPECT_EQ(lastBody(kMarkRead), foundation::Json({{"messageId", 1003}}));
  advance(std::chrono::seconds(2));
  EXPECT_EQ(count(kMarkRead), marks + 1) << "End is one mark";

  arrive(1004);
  advance(std::chrono::seconds(1));  // the second after End's mark
  EXPECT_EQ(count(kMarkRead), marks + 2) << "a message arriving at the newest is read";
  EXPECT_EQ(lastBody(kMarkRead), foundation::Json({{"messageId", 1004}}));
}

// The member reads back with the wheel while the keyboard stays in the composer, and messages arrive. The newest
// button counts the messages not yet shown: a row whose edge alone shows above the composer is not counted
// (nor read), one the member has seen most of is; End in the empty composer reaches the newest as End on the
// list does, in one read mark.
TEST_F(ChatScreenHistoryTest, TheNewestButtonCountsWhatWasNotShownAndEndInTheComposerReachesTheNewest) {
  served->newest = 1000;
  show({.chatId = 1});
  advance(kPageTime);
  ASSERT_EQ(loaded(), kPage);
  QPlainTextEdit* composer = composerEditor();
  ASSERT_NE(composer, nullptr);
  for (int step = 0; step < 100 && view()->rowRect(u"msg-srv-1000"_s); ++step) wheelUp();
  for (int step = 0; step < 3; ++step) wheelUp();
  advance(std::chrono::seconds(2));
  const int marks = count(kMarkRead);
  for (qint64 id = 1001; id <= 1005; ++id) arrive(id);
  advance(ChatRealtimeApplier::kSlicePace);
  advance(std::chrono::seconds(2));
  ScrollToBottomFab* button = screen_->messageList()->scrollToBottomButton();
  ASSERT_TRUE(button->isShown());
  ASSERT_EQ(button->count(), 5);

  // The list comes down until the top 10 px of message 1001 show above the composer.
  const double bottom = view()->viewport()->height() - screen_->listBottomInset();
  for (int step = 0; step < 400 && !view()->rowRect(u"msg-srv-1001"_s); ++step) {
    view()->jumpToOffset(std::max(0.0, view()->scrollOffset() - 20));
    settleScreen();
  }
  std::optional<QRectF> row = view()->rowRect(u"msg-srv-1001"_s);
  ASSERT_TRUE(row) << "message 1001 never came into view";
  view()->jumpToOffset(view()->scrollOffset() - (row->top() - (bottom - 10)));
  advance(std::chrono::seconds(2));
  row = view()->rowRect(u"msg-srv-1001"_s);
  ASSERT_TRUE(row);
  ASSERT_NEAR(bottom - row->top(), 10, 1) << "the row stands elsewhere than 10 px into view";
  ASSERT_GT(row->height(), 30);
  EXPECT_EQ(button->count(), 5) << "a row 10 px into view counted as seen";
  EXPECT_EQ(count(kMarkRead), marks) << "read to " << lastBody(kMarkRead).dump() << " with 10 px of it shown";

  // Wholly in view: seen, and the count falls.
  view()->jumpToOffset(view()->scrollOffset() - row->height());
  advance(std::chrono::seconds(2));
  ASSERT_TRUE(view()->rowRect(u"msg-srv-1001"_s));
  EXPECT_EQ(button->count(), 4) << "the button still counts a message on screen";
  EXPECT_LE(lastBody(kMarkRead).value("messageId", qint64(0)), 1001);
  const int marksBeforeEnd = count(kMarkRead);

  // End, held as a hand holds it, with the keyboard in the empty composer.
  QTest::keyPress(composer, Qt::Key_End);
  advance(std::chrono::milliseconds(150));
  QTest::keyRelease(composer, Qt::Key_End);
  settleScreen();
  EXPECT_TRUE(view()->rowRect(u"msg-srv-1005"_s)) << "End in the composer did not reach the newest message";
  EXPECT_EQ(view()->scrollOffset(), 0);
  EXPECT_EQ(button->count(), 0);
  advance(std::chrono::seconds(3));
  EXPECT_EQ(count(kMarkRead), marksBeforeEnd + 1) << "End is one mark";
  EXPECT_EQ(lastBody(kMarkRead), foundation::Json({{"messageId", 1005}}));
}

// With a text in the composer End moves its caret to the line's end; Ctrl+End reaches the newest message from
// the composer whatever it holds, and the text stays.
TEST_F(ChatScreenHistoryTest, CtrlEndInAComposerWithTextReachesTheNewestAndEndMovesTheCaret) {
  served->newest = 1000;
  show({.chatId = 1});
  advance(kPageTime);
  QPlainTextEdit* composer = composerEditor();
  ASSERT_NE(composer, nullptr);
  for (int step = 0; step < 100 && view()->rowRect(u"msg-srv-1000"_s); ++step) wheelUp();
  composer->setPlainText(u"See you at six"_s);
  QTextCursor caret = composer->textCursor();
  caret.setPosition(3);
  composer->setTextCursor(caret);
  const double away = view()->scrollOffset();
  ASSERT_GT(away, 0);

  QTest::keyClick(composer, Qt::Key_End);
  settleScreen();
  EXPECT_EQ(composer->textCursor().position(), 14) << "End did not move the caret to the end of the text";
  EXPECT_EQ(view()->scrollOffset(), away) << "End with a text moved the list";

  QTest::keyPress(composer, Qt::Key_End, Qt::ControlModifier);
  advance(std::chrono::milliseconds(150));
  QTest::keyRelease(composer, Qt::Key_End, Qt::ControlModifier);
  settleScreen();
  EXPECT_TRUE(view()->rowRect(u"msg-srv-1000"_s)) << "Ctrl+End in the composer did not reach the newest";
  EXPECT_EQ(view()->scrollOffset(), 0);
  EXPECT_EQ(composer->toPlainText(), u"See you at six"_s);
}

// A chat opened on the first of its 300 unread messages reads the rows on screen there, not the newest page
// below them; End reads the rest.
TEST_F(ChatScreenHistoryTest, AChatOpenedAtItsFirstUnreadReadsOnlyTheRowsOnScreen) {
  served->newest = 1000;
  show({.chatId = 1, .unreadCount = 300});
  ASSERT_TRUE(landUntilTheUnreadDividerStands()) << "the chat did not open on its unread messages";
  advance(std::chrono::seconds(2));
  ASSERT_FALSE(view()->rowRect(u"msg-srv-1000"_s));
  ASSERT_EQ(count(kMarkRead), 1) << "the rows shown are read at once";
  const qint64 marked = lastBody(kMarkRead).value("messageId", qint64(0));
  EXPECT_TRUE(view()->rowRect(u"msg-srv-"_s + QString::number(marked)))
      << "read to " << marked << ", a row out of view";

  key(*view(), Qt::Key_End);
  settleScreen();
  EXPECT_EQ(count(kMarkRead), 2);
  EXPECT_EQ(lastBody(kMarkRead), foundation::Json({{"messageId", 1000}}));
}

// Opened again after 30 messages came while it was closed, the chat shows what it kept of its last visit at
// once, then its newest page. The unread count was taken at the newest message: counted back from the end of
// the kept messages it would put the divider 20 of the peer's messages too early, and the newest page's
// messages, new to the list, would be counted once more as arrivals.
TEST_F(ChatScreenHistoryTest, AChatOpenedOverWhatItKeptPlacesItsUnreadDividerInItsNewestPage) {
  served->newest = 1000;
  show({.chatId = 1});
  advance(kPageTime);
  ASSERT_TRUE(view()->rowRect(u"msg-srv-1000"_s)) << "the first visit did not reach the newest message";
  delete screen_;
  screen_ = nullptr;
  settleScreen();

  served->newest = 1030;  // 1001 … 1030: 20 of them the peer's (every third is the member's own)
  show({.chatId = 1, .unreadCount = 20});
  ASSERT_EQ(served->newestAsked, 2) << "the second visit asked for no newest page";
  advance(kPageTime);
  advance(std::chrono::seconds(2));

  const auto divider = view()->rowRect(kUnreadDividerKey);
  const auto firstUnread = view()->rowRect(u"msg-srv-1001"_s);
  ASSERT_TRUE(divider) << "the chat did not open on its unread messages";
  ASSERT_TRUE(firstUnread) << "the first unread message, 1001, is not in view: "
                           << view()->visibleKeys().join(u' ').toStdString();
  EXPECT_LE(divider->bottom(), firstUnread->top() + 0.5) << "the divider stands below the first unread";
  if (const auto lastRead = view()->rowRect(u"msg-srv-1000"_s)) {
    EXPECT_LE(lastRead->bottom(), divider->top() + 0.5) << "the divider stands above a message already read";
  }
  ScrollToBottomFab* button = screen_->messageList()->scrollToBottomButton();
  EXPECT_LE(button->count(), 20) << "the newest page's messages were counted again as arrivals";
}

// A chat opened on the first of its 30 unread messages: the rows the member has on screen there are seen as
// it lands, so the newest button counts only the unread messages below them.
TEST_F(ChatScreenHistoryTest, AChatOpenedAtItsFirstUnreadCountsOnlyTheUnreadBelowTheScreen) {
  served->newest = 1000;
  show({.chatId = 1, .unreadCount = 30});
  advance(kPageTime);
  advance(std::chrono::seconds(2));
  ASSERT_TRUE(view()->rowRect(kUnreadDividerKey)) << "the chat did not open on its unread messages";
  ASSERT_EQ(count(kMarkRead), 1);
  const qint64 marked = lastBody(kMarkRead).value("messageId", qint64(0));
  // The 30 newest messages of the peer (every third one is the member's own) and those of them on screen.
  QList<qint64> unread;
  for (qint64 id = 1000; unread.size() < 30; --id) {
    if (id % 3 != 0) unread.append(id);
  }
  const auto onScreen = std::count_if(unread.begin(), unread.end(), [&](qint64 id) { return id <= marked; });
  ASSERT_GT(onScreen, 0) << "no unread row on screen";
  ASSERT_LT(onScreen, 30) << "every unread row on screen";
  ScrollToBottomFab* button = screen_->messageList()->scrollToBottomButton();
  ASSERT_TRUE(button->isShown());
  EXPECT_EQ(button->count(), 30 - onScreen)
      << "the button counts the " << onScreen << " unread rows on screen, read up to " << marked;
}

// Back from the newest message, a row between the top of the view and its bottom changes: its sender takes it
// back, edits it to more lines, or it gathers reactions. The message the member reads at the top of the view
// stays where it stood; the rows below it give way.
TEST_F(ChatScreenHistoryTest, ARowChangingBelowTheTopMessageLeavesTheTopMessageWhereItStands) {
  struct Case {
    const char* name;
    foundation::Json (*event)(qint64 id);
  };
  const Case cases[] = {
      {"a message taken back",
       [](qint64 id) {
         return foundation::Json{{"event", "message.deleted"}, {"id", id}};
       }},
      {"a message edited to more lines",
       [](qint64 id) {
         return foundation::Json{{"event", "message.edited"},
                                 {"id", id},
                                 {"content", "edited\nsecond\nthird\nfourth\nfifth\nsixth\nseventh"},
                                 {"editedAt", "2026-03-01T12:00:00Z"}};
       }},
      {"a message gathering reactions",
       [](qint64 id) {
         return foundation::Json{{"event", "reaction.updated"},
                                 {"messageId", id},
                                 {"reactions", foundation::Json::array({{{"emoji", "🙏"}, {"count", 3}}})}};
       }},
  };
  show({.chatId = 1});
  advance(kPageTime);
  ASSERT_EQ(loaded(), kPage);
  for (int step = 0; step < 100 && view()->scrollOffset() < 400; ++step) wheelUp();
  ASSERT_GT(view()->scrollOffset(), 0) << "the list never left the newest message";
  ASSERT_LT(view()->scrollOffset(), view()->maxScrollOffset()) << "the list reached its top";
  ASSERT_EQ(served->olderAsked, 0);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto held = topMessage();
    // The message row halfway down the view, neither the one at its top nor the one at its bottom.
    const QStringList keys = view()->visibleKeys();
    QString changed;
    for (qsizetype i = keys.size() / 2; i + 1 < keys.size() && changed.isEmpty(); ++i) {
      if (keys[i].startsWith(u"msg-srv-"_s) && held && keys[i] != held->first) changed = keys[i];
    }
    if (!held || changed.isEmpty()) {
      ADD_FAILURE() << "no message at the top or none below it: " << keys.join(u' ').toStdString();
      continue;
    }
    const auto before = view()->rowRect(changed);
    chatChannel.add(foundation::CentrifugoPublication::of(c.event(changed.mid(8).toLongLong())));
    advance(ChatRealtimeApplier::kSlicePace);
    const auto after = view()->rowRect(changed);
    EXPECT_TRUE(before && (!after || after->height() != before->height()))
        << changed.toStdString() << " kept its height";
    const auto now = view()->rowRect(held->first);
    EXPECT_TRUE(now) << held->first.toStdString() << " left the view";
    if (now) {
      EXPECT_NEAR(now->bottom(), held->second, 0.5) << "the message at the top of the view moved";
    }
  }
}

// What makes the chat fetch its newest page again while the member reads far back.
class ChatScreenRefreshTest;
struct RefreshCase {
  const char* id;
  const char* name;
  void (*refresh)(ChatScreenRefreshTest&);
  qint64 arrivedMeanwhile;  // messages the server took that the chat did not get live
};

class ChatScreenRefreshTest : public ChatScreenHistoryTest,
                              public ::testing::WithParamInterface<RefreshCase> {
 public:
  static void reconnect(ChatScreenRefreshTest& t) {
    t.socket.add(CentrifugoConnectionState::connecting);
    t.settleScreen();
    t.socket.add(CentrifugoConnectionState::connected);
  }
  static void resubscribe(ChatScreenRefreshTest& t) {
    t.chatSubscribed.add({.wasRecovering = true, .recovered = false});
  }
  static void paneActive(ChatScreenRefreshTest& t) {
    t.container->read(chatControllerProvider({1, std::nullopt}).notifier())->resync();
  }
};

TEST_P(ChatScreenRefreshTest, ARefreshWhileScrolledBackKeepsTheOlderPagesAndTheRowsOnScreen) {
  const RefreshCase& c = GetParam();
  show({.chatId = 1});
  advance(kPageTime);
  for (int page = 1; page <= 3; ++page) {
    ASSERT_TRUE(wheelUntilAPageIsOut());
    advance(kPageTime);
  }
  ASSERT_EQ(loaded(), 4 * kPage);
  // An older page is out when the refresh is asked; both land with the list where the wheel left it.
  ASSERT_TRUE(wheelUntilAPageIsOut());
  served->newest += c.arrivedMeanwhile;
  c.refresh(*this);
  settleScreen();
  ASSERT_EQ(served->newestAsked, 2) << c.name << " asked for no newest page";
  landPagesKeepingTheTopMessage(c.name);
  if (HasFailure()) return;

  // Nothing is missing between the newest message and the oldest loaded one.
  const ChatState state = stateOf({1, std::nullopt});
  QList<qint64> expected;
  for (qint64 id = served->newest; id > 12000 - 5 * kPage; --id) expected.append(id);
  QList<qint64> shown;
  for (const ChatMessage& m : state.messages) shown.append(m.id.value_or(-1));
  EXPECT_EQ(shown, expected) << c.name;
  // Paging goes on below the oldest loaded message.
  ASSERT_TRUE(wheelUntilAPageIsOut()) << c.name;
  EXPECT_EQ(served->cursors.last(), QString::number(12000 - 5 * kPage + 1)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Refreshes, ChatScreenRefreshTest,
    ::testing::Values(
        RefreshCase{"Reconnect", "the realtime connection coming back", &ChatScreenRefreshTest::reconnect,
                    20},
        RefreshCase{"Resubscribe", "the chat's channel subscribed again without what it missed",
                    &ChatScreenRefreshTest::resubscribe, 20},
        RefreshCase{"PaneActive", "the chat's pane becoming active", &ChatScreenRefreshTest::paneActive, 0},
        RefreshCase{"ReconnectAfterAGap", "the connection coming back after more than a page arrived",
                    &ChatScreenRefreshTest::reconnect, 180}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.id); });

// An input at the top of the list, where the list cannot move.
struct TopInputCase {
  const char* id;
  const char* name;
  void (*input)(VirtualListView&);
};

class ChatScreenTopInputTest : public ChatScreenHistoryTest,
                               public ::testing::WithParamInterface<TopInputCase> {};

TEST_P(ChatScreenTopInputTest, AnInputAtTheTopAsksForTheNextOlderPageAgain) {
  const TopInputCase& c = GetParam();
  show({.chatId = 1});
  advance(kPageTime);
  // The older page is refused: the list stays at its top with nothing more loading.
  served->refuseOlder = true;
  ASSERT_TRUE(wheelUntilAPageIsOut());
  for (int step = 0; step < 200 && view()->scrollOffset() < view()->maxScrollOffset(); ++step) wheelUp();
  ASSERT_EQ(view()->scrollOffset(), view()->maxScrollOffset()) << "the list never reached its top";
  const int asked = served->olderAsked;
  advance(kPageTime);
  ASSERT_EQ(loaded(), kPage);
  ASSERT_EQ(served->olderAsked, asked) << "a refused page was asked again with no input";

  served->refuseOlder = false;
  c.input(*view());
  settleScreen();
  EXPECT_EQ(served->olderAsked, asked + 1) << c.name << " at the top asked for no older page";
  advance(kPageTime);
  EXPECT_EQ(loaded(), 2 * kPage) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ChatScreenTopInputTest,
    ::testing::Values(TopInputCase{"Wheel", "a wheel turn", &wheelAt},
                      TopInputCase{"PageUp", "Page Up", [](VirtualListView& v) { key(v, Qt::Key_PageUp); }},
                      TopInputCase{"Home", "Home", [](VirtualListView& v) { key(v, Qt::Key_Home); }},
                      TopInputCase{"BarDrag", "a drag of the scroll bar's handle", &pressTheBarsHandle}),
    [](const ::testing::TestParamInfo<TopInputCase>& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace halvoren::testing
