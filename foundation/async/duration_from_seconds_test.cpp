#include "foundation/async/duration_from_seconds.h"

#include <gtest/gtest.h>

#include <limits>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;

TEST(DurationFromSecondsTest, LimitsOutsideNumbersToTheLongestDelay) {
  struct Case {
    double seconds;
    Duration expected;
  };
  const Case cases[] = {
      {0, 0ms},
      {45, 45s},
      {60.9, 60s},
      {-2.5, -2s},
      {9.2e18, kLongestDelay},  // qint64's largest seconds: a thousand times too many milliseconds
      {1e300, kLongestDelay},
      {-1e300, -kLongestDelay},
      {std::numeric_limits<double>::infinity(), kLongestDelay},
      {std::numeric_limits<double>::quiet_NaN(), 0ms},
  };
  for (const Case& c : cases) EXPECT_EQ(durationFromSeconds(c.seconds), c.expected) << c.seconds;
}

}  // namespace
}  // namespace halvoren::foundation
