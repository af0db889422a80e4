#include "app/core/ui/list/row_offsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace halvoren {
namespace {

// What the offsets must answer, from the heights summed one by one.
struct Plain {
  std::vector<double> tops;  // tops[n]: the end

  Plain(const std::vector<double>& heights, double start) : tops(heights.size() + 1, start) {
    for (size_t i = 0; i < heights.size(); ++i) tops[i + 1] = tops[i] + heights[i];
  }
  int firstEndingAfter(double y) const {
    return int(std::upper_bound(tops.begin() + 1, tops.end(), y) - (tops.begin() + 1));
  }
  int countStartingBefore(double y) const {
    return int(std::lower_bound(tops.begin(), tops.end() - 1, y) - tops.begin());
  }
};

void expectSame(const RowOffsets& offsets, const std::vector<double>& heights, double start) {
  const Plain plain(heights, start);
  ASSERT_EQ(offsets.size(), int(heights.size()));
  for (int i = 0; i <= offsets.size(); ++i) EXPECT_DOUBLE_EQ(offsets.top(i), plain.tops[size_t(i)]) << i;
  // Every edge, and points just inside and outside each edge.
  std::vector<double> probes{start - 10, start - 0.5, plain.tops.back() + 0.5, plain.tops.back() + 100};
  for (double edge : plain.tops) probes.insert(probes.end(), {edge - 0.25, edge, edge + 0.25});
  for (double y : probes) {
    EXPECT_EQ(offsets.firstEndingAfter(y), plain.firstEndingAfter(y)) << "y " << y;
    EXPECT_EQ(offsets.countStartingBefore(y), plain.countStartingBefore(y)) << "y " << y;
  }
}

TEST(RowOffsetsTest, AnswersAsTheRunningSumsDo) {
  struct Case {
    const char* name;
    std::vector<double> heights;
    double start;
  };
  std::vector<double> mixed;
  for (int i = 0; i < 37; ++i) mixed.push_back(i % 5 == 0 ? 0.0 : 20.0 + (i * 13) % 50 + 0.5 * (i % 2));
  const Case cases[] = {
      {"no rows", {}, 8},
      {"one row", {40}, 0},
      {"a power of two of rows", {10, 20, 30, 40, 50, 60, 70, 80}, 8},
      {"rows of no height among others", {0, 0, 12, 0, 30, 0}, 4},
      {"a longer list of uneven rows", mixed, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowOffsets offsets;
    offsets.assign(c.heights, c.start);
    expectSame(offsets, c.heights, c.start);
  }
}

TEST(RowOffsetsTest, ChangedHeightsMoveEveryRowAfterThem) {
  std::vector<double> heights(100, 64);
  RowOffsets offsets;
  offsets.assign(heights, 8);
  const std::pair<int, double> changes[] = {{0, 40}, {99, 200}, {50, 0}, {63, 120.5}, {64, 1}, {0, 64}};
  for (const auto& [index, height] : changes) {
    SCOPED_TRACE(index);
    heights[size_t(index)] = height;
    offsets.setHeight(index, height);
    EXPECT_EQ(offsets.height(index), height);
    expectSame(offsets, heights, 8);
  }
}

}  // namespace
}  // namespace halvoren
