#include "app/features/chat/domain/chat_header_labels.h"

#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::DateTime;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(ChatHeaderLabelsTest, PresenceByElapsedTime) {
  const DateTime now = DateTime::utc(2025, 6, 1, 12);
  struct Case {
    std::chrono::microseconds ago;
    PresenceLabel expected;
  };
  const Case cases[] = {
      {seconds(59), {PresenceLabelKind::recently, 0}},
      {seconds(60), {PresenceLabelKind::minutes, 1}},
      {minutes(59) + seconds(59), {PresenceLabelKind::minutes, 59}},
      {minutes(60), {PresenceLabelKind::hours, 1}},
      {hours(23) + minutes(59), {PresenceLabelKind::hours, 23}},
      {hours(24), {PresenceLabelKind::longAgo, 0}},
      {-minutes(5), {PresenceLabelKind::recently, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(presenceLabel(now - c.ago, now, false), c.expected) << c.ago.count() << " us ago";
  }
  EXPECT_EQ(presenceLabel(std::nullopt, now, false), (PresenceLabel{PresenceLabelKind::recently, 0}));
  EXPECT_EQ(presenceLabel(now - hours(30), now, true), (PresenceLabel{PresenceLabelKind::online, 0}));
}

// The label changes exactly when presenceLabel reads differently: each case checks the instant given and
// the microsecond before it.
TEST(ChatHeaderLabelsTest, AnOfflineLabelNextChangesAtItsNextWholeMinuteOrHour) {
  const DateTime seen = DateTime::utc(2025, 6, 1, 12);
  struct Case {
    std::chrono::microseconds since;
    std::optional<std::chrono::microseconds> changesAt;  // after `seen`
  };
  const Case cases[] = {
      {seconds(0), minutes(1)},  {seconds(59), minutes(1)},
      {seconds(61), minutes(2)}, {minutes(59) + seconds(30), minutes(60)},
      {minutes(61), hours(2)},   {hours(23) + minutes(1), hours(24)},
      {hours(24), std::nullopt}, {-minutes(5), minutes(1)},
  };
  for (const Case& c : cases) {
    const DateTime now = seen + c.since;
    const auto at = presenceLabelChangesAt(seen, now);
    ASSERT_EQ(at.has_value(), c.changesAt.has_value()) << c.since.count() << " us since";
    if (!at) continue;
    EXPECT_EQ(*at, seen + *c.changesAt) << c.since.count() << " us since";
    EXPECT_NE(presenceLabel(seen, *at, false), presenceLabel(seen, now, false)) << c.since.count();
    EXPECT_EQ(presenceLabel(seen, *at - std::chrono::microseconds(1), false), presenceLabel(seen, now, false))
        << c.since.count() << " us since";
  }
}

TEST(ChatHeaderLabelsTest, TypingByCountAndChatKind) {
  EXPECT_EQ(typingLabel(true, {}), (TypingLabel{TypingLabelKind::none, {}, 0}));
  EXPECT_EQ(typingLabel(false, {u"A"_s, u"B"_s, u"C"_s}), (TypingLabel{TypingLabelKind::nameless, {}, 0}));
  EXPECT_EQ(typingLabel(true, {u"Ann"_s}), (TypingLabel{TypingLabelKind::one, {u"Ann"_s}, 0}));
  EXPECT_EQ(typingLabel(true, {u"Ann"_s, u"Bob"_s}),
            (TypingLabel{TypingLabelKind::two, {u"Ann"_s, u"Bob"_s}, 0}));
  EXPECT_EQ(typingLabel(true, {u"A"_s, u"B"_s, u"C"_s}), (TypingLabel{TypingLabelKind::many, {}, 3}));
}

TEST(ChatHeaderLabelsTest, PinnedBannerOrderAndCursor) {
  struct Pin {
    qint64 messageId;
    const char* name;
  };
  const QList<Pin> ordered = pinsInChatOrder(QList<Pin>{{30, "c"}, {10, "a"}, {20, "b"}});
  ASSERT_EQ(ordered.size(), 3);
  EXPECT_STREQ(ordered[0].name, "a");
  EXPECT_STREQ(ordered[2].name, "c");

  const std::pair<qint64, qsizetype> cursors[] = {{0, 2}, {1, 1}, {2, 0}, {3, 2}, {-1, 0}, {-4, 0}, {-3, 2}};
  for (const auto& [cursor, index] : cursors)
    EXPECT_EQ(activePinIndex(3, cursor), index) << "cursor " << cursor;
  EXPECT_EQ(activePinIndex(0, 5), 0);
}

}  // namespace
}  // namespace halvoren
