#include "app/core/utils/zoned_wall_clock.h"

#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::ScopedTimeZone;

TEST(FixedOffsetOfTest, KnowsExactlyTheFixedOffsetZones) {
  struct Case {
    std::optional<QString> zone;
    std::optional<std::chrono::seconds> offset;
  };
  const Case cases[] = {
      {u"UTC"_s, 0h},
      {u"Europe/Kaliningrad"_s, 2h},
      {u"Europe/Moscow"_s, 3h},
      {u" Europe/Moscow "_s, 3h},
      {u"\tEurope/Minsk\n"_s, 3h},
      {u"Europe/Ulyanovsk"_s, 4h},
      {u"Asia/Almaty"_s, 5h},
      {u"Asia/Omsk"_s, 6h},
      {u"Asia/Novokuznetsk"_s, 7h},
      {u"Asia/Irkutsk"_s, 8h},
      {u"Asia/Khandyga"_s, 9h},
      {u"Asia/Ust-Nera"_s, 10h},
      {u"Asia/Srednekolymsk"_s, 11h},
      {u"Asia/Anadyr"_s, 12h},
      // Names are matched exactly: no case folding, no aliases, no zones with daylight saving.
      {u"europe/moscow"_s, std::nullopt},
      {u"Europe/Moscow2"_s, std::nullopt},
      {u"Etc/UTC"_s, std::nullopt},
      {u"utc"_s, std::nullopt},
      {u"Europe/Berlin"_s, std::nullopt},
      {u""_s, std::nullopt},
      {u"   "_s, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone.value_or(u"<none>"_s).toStdString());
    EXPECT_EQ(fixedOffsetOf(c.zone), c.offset);
  }
}

// The device's zone must not matter for a known zone, so these run in several.
class WallClockTest : public ::testing::TestWithParam<const char*> {
 protected:
  ScopedTimeZone zone_{GetParam()};
};

std::array<int, 6> fieldsOf(const DateTime& value) {
  return {value.year(), value.month(), value.day(), value.hour(), value.minute(), value.second()};
}

TEST_P(WallClockTest, AKnownZoneShowsItsOwnWallClock) {
  const DateTime instant = DateTime::parse(u"2026-12-31T21:30:00.123456Z");
  const DateTime shown = wallClockIn(instant, u"Asia/Vladivostok"_s);
  EXPECT_FALSE(shown.isUtc());
  EXPECT_EQ(fieldsOf(shown), (std::array{2027, 1, 1, 7, 30, 0}));
  EXPECT_EQ(shown.toIso8601String(), u"2027-01-01T07:30:00.000"_s);
  EXPECT_EQ(fieldsOf(wallClockIn(instant, u" UTC "_s)), (std::array{2026, 12, 31, 21, 30, 0}));
  EXPECT_EQ(fieldsOf(wallClockIn(instant, u"Europe/Kaliningrad"_s)), (std::array{2026, 12, 31, 23, 30, 0}));

  const DateTime day = wallClockDayIn(instant, u"Asia/Vladivostok"_s);
  EXPECT_EQ(day, DateTime::local(2027, 1, 1));
  EXPECT_EQ(day.toIso8601String(), u"2027-01-01T00:00:00.000"_s);
  EXPECT_EQ(wallClockDayIn(instant, u"UTC"_s), DateTime::local(2026, 12, 31));
}

TEST_P(WallClockTest, AnUnknownZoneShowsTheDevicesLocalTime) {
  const DateTime instant = DateTime::parse(u"2026-12-31T21:30:00.123456Z");
  for (const auto& zone : {std::optional<QString>(u"Europe/Berlin"_s), std::optional<QString>(u""_s),
                           std::optional<QString>()}) {
    SCOPED_TRACE(zone.value_or(u"<none>"_s).toStdString());
    const DateTime shown = wallClockIn(instant, zone);
    EXPECT_EQ(shown, instant.toLocal());
    EXPECT_EQ(shown.microsecondsSinceEpoch() % 1'000'000, 123456);
    EXPECT_EQ(wallClockDayIn(instant, zone), DateTime::local(shown.year(), shown.month(), shown.day()));
  }
}

INSTANTIATE_TEST_SUITE_P(DeviceZones, WallClockTest,
                         ::testing::Values("America/New_York", "Asia/Tokyo", "Europe/Berlin", "UTC"));

TEST(WallClockDeviceTest, SameInstantOnlyWhenTheDeviceSharesTheOffset) {
  const DateTime instant = DateTime::parse(u"2024-07-01T12:00:00Z");
  {
    ScopedTimeZone moscow("Europe/Moscow");
    EXPECT_EQ(wallClockIn(instant, u"Europe/Moscow"_s), instant.toLocal());
  }
  ScopedTimeZone tokyo("Asia/Tokyo");
  const DateTime shown = wallClockIn(instant, u"Europe/Moscow"_s);
  EXPECT_EQ(shown.toIso8601String(), u"2024-07-01T15:00:00.000"_s);
  EXPECT_EQ(shown.toUtc() - instant, -6h);  // Tokyo's 15:00 is six hours before Moscow's
}

TEST(WallClockDeviceTest, AWallTimeTheDeviceSkipsMovesForwardByTheJump) {
  // Kaliningrad's 02:30 on 31 March 2024 does not exist on a Berlin device, whose clock jumps from 02:00 to
  // 03:00.
  ScopedTimeZone berlin("Europe/Berlin");
  const DateTime instant = DateTime::parse(u"2024-03-31T00:30:00Z");
  const DateTime shown = wallClockIn(instant, u"Europe/Kaliningrad"_s);
  EXPECT_EQ(shown.toIso8601String(), u"2024-03-31T03:30:00.000"_s);
  EXPECT_EQ(shown.toUtc().toIso8601String(), u"2024-03-31T01:30:00.000Z"_s);
  EXPECT_EQ(wallClockDayIn(instant, u"Europe/Kaliningrad"_s), DateTime::local(2024, 3, 31));
}

}  // namespace
}  // namespace halvoren
