#include "app/features/chat/presentation/bubble_body.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

TEST(PollPercentTest, SharesRoundToTheNearestWholeNumberWithHalvesUp) {
  struct Case {
    qint64 votes;
    qint64 total;
    int shown;
  };
  const Case cases[] = {
      {1, 8, 13},     // 12.5 %
      {23, 40, 58},   // 57.5 %, just below the half in floating point
      {29, 200, 15},  // 14.5 %
      {57, 200, 29},  // 28.5 %
      {1, 3, 33},    {2, 3, 67}, {1, 200, 1}, {0, 5, 0}, {5, 5, 100}, {3, 0, 0},  // no votes cast
      {7, 5, 100},  // a count above the total is capped
      {-2, 5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pollPercent(c.votes, c.total), c.shown) << c.votes << " of " << c.total;
}

}  // namespace
}  // namespace halvoren
