#include "app/core/utils/easing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

TEST(EasingTest, EaseOutCubicRisesFastAndSettles) {
  EXPECT_DOUBLE_EQ(easeOutCubic(0.0), 0.0);
  EXPECT_DOUBLE_EQ(easeOutCubic(0.5), 0.875);
  EXPECT_DOUBLE_EQ(easeOutCubic(1.0), 1.0);
  EXPECT_DOUBLE_EQ(easeOutCubic(0.1), 0.271);
  // Not clamped: inputs past the ends keep following the curve.
  EXPECT_DOUBLE_EQ(easeOutCubic(2.0), 2.0);
  EXPECT_DOUBLE_EQ(easeOutCubic(-1.0), -7.0);
}

TEST(EasingTest, SegMapsTheSegmentOntoZeroToOne) {
  struct Case {
    double t, start, end, expected;
  };
  const Case cases[] = {
      {0.0, 0.2, 0.6, 0.0},  {0.2, 0.2, 0.6, 0.0}, {0.3, 0.2, 0.6, 0.25},
      {0.4, 0.2, 0.6, 0.5},  {0.6, 0.2, 0.6, 1.0}, {1.0, 0.2, 0.6, 1.0},
      {-5.0, 0.0, 1.0, 0.0}, {5.0, 0.0, 1.0, 1.0}, {150, 100, 200, 0.5},  // not only the unit interval
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " [" << c.start << ", " << c.end << "]");
    EXPECT_DOUBLE_EQ(seg(c.t, c.start, c.end), c.expected);
  }
  EXPECT_DOUBLE_EQ(easeOutCubic(seg(0.4, 0.2, 0.6)), 0.875);
}

}  // namespace
}  // namespace halvoren
