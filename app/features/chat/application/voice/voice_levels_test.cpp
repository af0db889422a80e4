#include "app/features/chat/application/voice/voice_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace halvoren {
namespace {

TEST(VoiceLevelsTest, DecibelsBecomeBarsFromSilenceToFullScale) {
  const struct {
    double db;
    int bar;
  } cases[] = {
      {-80.0, 0},
      {-60.0, 0},
      {-45.0, 25},
      {-30.0, 50},
      {0.0, 100},
      {6.0, 100},
      {-59.4, 1},
      {-std::numeric_limits<double>::infinity(), 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(normalizeAmplitude(c.db), c.bar) << c.db << " dB";
}

TEST(VoiceLevelsTest, AtMost64SamplesStayAndLongerRecordingsAreAveragedInto64Bars) {
  QList<int> sixtyFour;
  for (int i = 0; i < 64; ++i) sixtyFour.append(i);
  EXPECT_EQ(downsampleWaveform(sixtyFour), sixtyFour);
  EXPECT_EQ(downsampleWaveform({}), QList<int>{});

  // 65 samples: every bar holds one sample but the last, which averages the last two (1.5 rounds to 2).
  QList<int> sixtyFive(63, 10);
  sixtyFive << 1 << 2;
  const QList<int> bars = downsampleWaveform(sixtyFive);
  ASSERT_EQ(bars.size(), 64);
  EXPECT_EQ(bars.mid(0, 63), QList<int>(63, 10));
  EXPECT_EQ(bars.last(), 2);

  // Ten seconds at one sample per 100 ms: buckets of one or two samples, each bar their mean.
  QList<int> hundred;
  for (int i = 0; i < 100; ++i) hundred.append(i % 2 == 0 ? 0 : 100);
  const QList<int> reduced = downsampleWaveform(hundred);
  ASSERT_EQ(reduced.size(), 64);
  EXPECT_EQ(reduced.first(), 0) << "bucket 0 holds sample 0 alone";
  EXPECT_EQ(reduced[1], 50) << "bucket 1 holds samples 1 and 2";
}

}  // namespace
}  // namespace halvoren
