#include "foundation/time/civil.h"

#include "foundation/time/time_testing.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using civil::localOffsetAt;

qint64 civilTestUtc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  return civil::daysFromCivil(year, month, day) * civil::kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

struct ZoneChangeCase {
  const char* zone;
  qint64 change;  // the first second of the new offset
  qint64 before;
  qint64 after;
};

// Changes on whole UTC hours and within them (Lord Howe moves by half an hour at 15:30 UTC, St John's at
// 05:30 UTC).
const ZoneChangeCase kZoneChanges[] = {
    {"Europe/Berlin", civilTestUtc(2024, 3, 31, 1), 3600, 7200},
    {"Europe/Berlin", civilTestUtc(2024, 10, 27, 1), 7200, 3600},
    {"Australia/Lord_Howe", civilTestUtc(2024, 10, 5, 15, 30), 37800, 39600},
    {"America/St_Johns", civilTestUtc(2024, 3, 10, 5, 30), -12600, -9000},
};

TEST(CivilLocalOffsetTest, ReadsEachSideOfAChangeInAnyOrder) {
  for (const auto& c : kZoneChanges) {
    ScopedTimeZone zone(c.zone);
    SCOPED_TRACE(c.zone);
    // Read from inside the hour of the change first, then the seconds next to the change, then back again:
    // what one reading keeps must not answer for the other side.
    EXPECT_EQ(localOffsetAt(c.change + 1), c.after);
    EXPECT_EQ(localOffsetAt(c.change - 1), c.before);
    EXPECT_EQ(localOffsetAt(c.change), c.after);
    EXPECT_EQ(localOffsetAt(c.change - 3600), c.before);
    EXPECT_EQ(localOffsetAt(c.change + 3599), c.after);
    EXPECT_EQ(localOffsetAt(c.change - 1), c.before);
  }
}

TEST(CivilLocalOffsetTest, AgreesWithTheZoneDatabaseThroughAYear) {
  for (const char* id : {"Europe/Berlin", "Australia/Lord_Howe", "America/St_Johns", "Asia/Kolkata"}) {
    ScopedTimeZone zone(id);
    const QTimeZone reference{QByteArray(id)};
    ASSERT_TRUE(reference.isValid()) << id;
    int mismatches = 0;
    // Every 7 minutes and 13 seconds through 2024, and once more backwards: both directions of filling.
    const qint64 start = civilTestUtc(2024, 1, 1, 0);
    const qint64 end = civilTestUtc(2025, 1, 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
      for (qint64 t = pass == 0 ? start : end; pass == 0 ? t < end : t > start; t += pass == 0 ? 433 : -433) {
        const qint64 expected = reference.offsetFromUtc(QDateTime::fromSecsSinceEpoch(t, QTimeZone::utc()));
        if (localOffsetAt(t) != expected && ++mismatches <= 3)
          ADD_FAILURE() << id << " at " << t << ": " << localOffsetAt(t) << " instead of " << expected;
      }
    }
    EXPECT_EQ(mismatches, 0) << id;
  }
}

TEST(CivilLocalOffsetTest, FollowsTheZoneAsSoonAsTzChanges) {
  const qint64 noon = civilTestUtc(2024, 7, 1, 12);
  ScopedTimeZone berlin("Europe/Berlin");
  EXPECT_EQ(localOffsetAt(noon), 7200);
  {
    ScopedTimeZone tokyo("Asia/Tokyo");
    EXPECT_EQ(localOffsetAt(noon), 9 * 3600);
    {
      ScopedTimeZone utc("UTC");
      EXPECT_EQ(localOffsetAt(noon), 0);
    }
    EXPECT_EQ(localOffsetAt(noon), 9 * 3600);
  }
  EXPECT_EQ(localOffsetAt(noon), 7200);
  // The local readings built on the offsets follow as well.
  EXPECT_EQ(civil::localInstantOf(noon + 7200), noon);
  ScopedTimeZone newYork("America/New_York");
  EXPECT_EQ(civil::localInstantOf(noon - 4 * 3600), noon);
}

TEST(CivilLocalOffsetTest, PlacesSkippedAndRepeatedReadingsAtTheChange) {
  ScopedTimeZone berlin("Europe/Berlin");
  const qint64 spring = civilTestUtc(2024, 3, 31, 1);  // 02:00 local jumps to 03:00
  // Fill the hours around the change first, so the readings below come from what is kept.
  for (qint64 t = spring - 7200; t < spring + 7200; t += 600) localOffsetAt(t);
  EXPECT_EQ(civil::localInstantOf(civilTestUtc(2024, 3, 31, 2, 30)), spring + 1800);
  EXPECT_EQ(civil::localFirstInstantFrom(civilTestUtc(2024, 3, 31, 2, 30)), spring);
  const qint64 autumn = civilTestUtc(2024, 10, 27, 1);  // 03:00 local goes back to 02:00
  EXPECT_EQ(civil::localInstantOf(civilTestUtc(2024, 10, 27, 2, 30)), autumn - 1800);
}

}  // namespace
}  // namespace halvoren::foundation
