#include "app/features/chat/presentation/waveform_bars.h"

#include <gtest/gtest.h>

#include <numeric>

namespace halvoren {
namespace {

TEST(WaveformBarsTest, AveragesLongRecordingsIntoTwentyEightBars) {
  QList<int> samples(100);
  std::iota(samples.begin(), samples.end(), 0);
  const auto bars = waveformBars(samples);
  ASSERT_EQ(bars.size(), kWaveformBarCount);
  EXPECT_EQ(bars.first(), 1);  // samples 0, 1, 2
  EXPECT_EQ(bars[1], 5);       // samples 3 … 6: 4.5 rounds away from zero
  EXPECT_EQ(bars.last(), 98);  // samples 96 … 99: 97.5
  const QList<int> few{3, 9, 0};
  EXPECT_EQ(waveformBars(few), few);
}

TEST(WaveformBarsTest, LaysBarsOutFromTheLeftAndMarksThePlayedShare) {
  const auto full = layoutWaveform(waveformBars(QList<int>(100, 40)), {224, 24}, 0.5);
  EXPECT_EQ(full.bars.size(), 28);
  EXPECT_EQ(full.played, 14);
  EXPECT_EQ(full.bars[1], QRectF(4, 0, 2, 24));

  const auto narrow = layoutWaveform({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {20, 24}, 2.0);
  EXPECT_EQ(narrow.bars.size(), 5);
  EXPECT_EQ(narrow.played, 5);
  EXPECT_EQ(narrow.bars[0], QRectF(0, 10.8, 2, 2.4));

  const auto silent = layoutWaveform({0, 0}, {224, 24}, 0);
  EXPECT_EQ(silent.bars[0], QRectF(0, 11, 2, 2));

  const auto empty = layoutWaveform({}, {224, 24}, 0.3);
  EXPECT_TRUE(empty.bars.isEmpty());
  EXPECT_EQ(empty.flatLine, QRectF(0, 11, 224, 2));
}

}  // namespace
}  // namespace halvoren
