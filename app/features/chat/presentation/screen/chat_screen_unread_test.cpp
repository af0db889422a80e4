// ctest-label: realtime (the local database answers from its own thread)
// A chat opened with more unread messages than its newest page: it pages back to its first unread, opens
// there with the divider above it, and reads only the rows the member has had on screen.
#include "app/features/chat/presentation/screen/chat_screen.h"

#include "app/features/chat/presentation/jump_progress_pill.h"
#include "app/features/chat/presentation/message_display_item.h"
#include "app/features/chat/presentation/screen/chat_screen_history_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::testing {
namespace {

QString rowOf(qint64 id) { return u"msg-srv-"_s + QString::number(id); }

class ChatScreenUnreadTest : public ChatScreenHistoryTest {
 protected:
  // The messages of `from` … `to` the member has on screen: more than half of each between the top bar and
  // the composer.
  int rowsOnScreen(qint64 from, qint64 to) {
    const double top = screen_->listTopInset();
    const double bottom = view()->viewport()->height() - screen_->listBottomInset();
    int rows = 0;
    for (qint64 id = from; id <= to; ++id) {
      const std::optional<QRectF> box = view()->rowRect(rowOf(id));
      if (box && std::min(box->bottom(), bottom) - std::max(box->top(), top) > box->height() / 2) ++rows;
    }
    return rows;
  }
  qint64 firstMark() { return lastBody(kMarkRead).value("messageId", qint64(0)); }
};

// 200 messages read, then 1,800 of the peer's: 36 pages below the newest.
TEST_F(ChatScreenUnreadTest, AChatWithMoreUnreadThanAPageOpensAtItsFirstUnreadAndReadsOnlyWhatIsShown) {
  served->newest = 2000;
  served->everyNthMine = 0;
  show({.chatId = 1, .unreadCount = 1800});
  ASSERT_TRUE(landUntilTheUnreadDividerStands())
      << "no unread divider on screen with " << loaded() << " messages loaded";
  advance(std::chrono::seconds(2));

  const std::optional<QRectF> divider = view()->rowRect(kUnreadDividerKey);
  const std::optional<QRectF> first = view()->rowRect(rowOf(201));
  ASSERT_TRUE(first) << "the first unread message, 201, is not in view: "
                     << view()->visibleKeys().join(u' ').toStdString();
  EXPECT_LE(divider->bottom(), first->top() + 0.5) << "the divider stands below the first unread";
  if (const auto lastRead = view()->rowRect(rowOf(200))) {
    EXPECT_LE(lastRead->bottom(), divider->top() + 0.5) << "the divider stands above a message already read";
  }
  EXPECT_FALSE(view()->rowRect(rowOf(2000))) << "the list stands at the newest message";

  // One mark, to the newest row shown there: the server still counts every unread row below the screen.
  ASSERT_EQ(count(kMarkRead), 1) << "the rows on screen are read at once, once";
  const qint64 marked = firstMark();
  const int shown = rowsOnScreen(201, 2000);
  ASSERT_GT(shown, 0);
  EXPECT_EQ(2000 - marked, 1800 - shown)
      << "read to " << marked << " with " << shown << " unread rows on screen";
  EXPECT_TRUE(view()->rowRect(rowOf(marked))) << "read to " << marked << ", a row out of view";

  // The rows below come as the member goes down: End reads to the newest.
  key(*view(), Qt::Key_End);
  settleScreen();
  EXPECT_TRUE(view()->rowRect(rowOf(2000))) << "End did not reach the newest message";
  EXPECT_EQ(firstMark(), 2000);
}

// The server refuses the pages on the way back: the chat opens on the oldest message it has, and reads only
// the rows shown there.
TEST_F(ChatScreenUnreadTest, AChatThatCannotPageBackToItsFirstUnreadOpensOnItsOldestLoadedMessage) {
  served->newest = 2000;
  served->everyNthMine = 0;
  served->refuseOlder = true;
  show({.chatId = 1, .unreadCount = 1800});
  ASSERT_TRUE(landUntilTheUnreadDividerStands()) << "no unread divider after the refusal";
  advance(std::chrono::seconds(2));
  ASSERT_GE(served->olderAsked, 1) << "the chat never paged back";
  EXPECT_TRUE(view()->rowRect(rowOf(1951))) << "the oldest message loaded is not in view";
  ASSERT_EQ(count(kMarkRead), 1);
  EXPECT_TRUE(view()->rowRect(rowOf(firstMark()))) << "read to " << firstMark() << ", a row out of view";
  EXPECT_FALSE(screen_->messageList()->jumpProgressPill()->isVisible()) << "the progress pill stayed";
}

}  // namespace
}  // namespace halvoren::testing
