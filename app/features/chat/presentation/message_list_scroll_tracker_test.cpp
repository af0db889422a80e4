#include "app/features/chat/presentation/message_list_scroll_tracker.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(MessageListScrollTrackerTest, ShowsTheButtonAndCountsByTheThresholds) {
  MessageListScrollTracker tracker;
  struct Step {
    double offset;
    bool loadMore;
    bool changed;
    bool shown;
  };
  // maxOffset 1000: older messages are asked for from 680 on.
  const Step steps[] = {
      {0, false, false, false},  {240, false, false, false}, {241, false, true, true},
      {679, false, false, true}, {680, true, false, true},   {1000, true, false, true},
      {100, false, true, false}, {41, false, false, false},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(MessageListScrollTracker::wantsOlder(step.offset, 1000), step.loadMore) << step.offset;
    EXPECT_EQ(tracker.onScroll(step.offset), step.changed) << step.offset;
    EXPECT_EQ(tracker.showScrollToBottom(), step.shown) << step.offset;
  }
}

TEST(MessageListScrollTrackerTest, CountsOthersMessagesWhileAwayAndClearsAtTheBottom) {
  MessageListScrollTracker tracker;
  EXPECT_FALSE(tracker.onNewestMessageChanged(u"a"_s, u"b"_s, 1)) << "counted while at the bottom";
  tracker.onScroll(500);
  EXPECT_TRUE(tracker.onNewestMessageChanged(u"b"_s, u"c"_s, 1));
  EXPECT_FALSE(tracker.onNewestMessageChanged(u"c"_s, u"d"_s, 0)) << "the user's own message counted";
  EXPECT_FALSE(tracker.onNewestMessageChanged(u"d"_s, std::nullopt, 1));
  EXPECT_FALSE(tracker.onNewestMessageChanged(u"d"_s, u"d"_s, 1));
  EXPECT_TRUE(tracker.onNewestMessageChanged(u"d"_s, u"e"_s, 1));
  EXPECT_EQ(tracker.unseenCount(), 2);
  EXPECT_TRUE(tracker.onNewestMessageChanged(u"e"_s, u"h"_s, 3)) << "three that came in together";
  EXPECT_EQ(tracker.unseenCount(), 5);

  // Between 40 and 240 the button hides and the count stays; at 40 it clears.
  EXPECT_TRUE(tracker.onScroll(100));
  EXPECT_EQ(tracker.unseenCount(), 5);
  EXPECT_TRUE(tracker.onScroll(40));
  EXPECT_EQ(tracker.unseenCount(), 0);

  tracker.onScroll(500);
  tracker.onNewestMessageChanged(u"h"_s, u"i"_s, 1);
  EXPECT_TRUE(tracker.onJumpToBottom());
  EXPECT_EQ(tracker.unseenCount(), 0);
}

}  // namespace
}  // namespace halvoren
