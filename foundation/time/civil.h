// Calendar and device-zone arithmetic shared by DateTime and the calendar helpers; features use those
// instead.
//
// Days count from 1970-01-01 in the proleptic Gregorian calendar with astronomical years (year 0 is 1 BC;
// QDate has no year 0, so conversions to QDate go through Julian day numbers). "Wall seconds" are a local
// wall-clock reading written as seconds since the epoch as if it were UTC; the functions below map them to
// instants of the device's zone and back.
//
//   const qint64 days = civil::daysFromCivil(2024, 3, 1);      // 19783
//   const qint64 midnight = civil::localInstantOf(days * 86400);
//
// The zone is read from the process (TZ, /etc/localtime). Offsets are kept per UTC hour for a second (per
// thread): a change of TZ shows at once, a new system zone within a second.
#pragma once

#include <QtCore/QtGlobal>

namespace halvoren::foundation::civil {

constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kMicrosPerSecond = 1'000'000;
// Julian day number of 1970-01-01.
constexpr qint64 kJulianDayOfEpoch = 2440588;

constexpr qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr qint64 floorMod(qint64 a, qint64 b) { return a - floorDiv(a, b) * b; }

struct CivilDate {
  qint64 year;
  int month;  // 1..12
  int day;    // 1..31
};

// `month` must be 1..12; `day` may be any value and counts on from the first of the month.
qint64 daysFromCivil(qint64 year, int month, int day);
CivilDate civilFromDays(qint64 days);
int daysInMonth(qint64 year, int month);

// Offset of the device's zone from UTC at an instant, in seconds. The offsets read lately are kept for up to
// a second (a new system zone shows within that second); a program that changes its own TZ says so with
// localZoneChanged() and sees the new zone at once, on every thread.
qint64 localOffsetAt(qint64 instantSeconds);
void localZoneChanged();

// The instant at which the device's clock reads `wallSeconds`. A reading the clock shows twice (when it is
// set back) gives the earlier instant; a reading it skips (when it jumps forward) is shifted forward by the
// length of the jump, so 02:30 on a night that jumps from 02:00 to 03:00 becomes 03:30.
qint64 localInstantOf(qint64 wallSeconds);

// The first instant at which the device's clock reads `wallSeconds` or later: the same as localInstantOf
// unless the reading is skipped, in which case it is the instant of the jump.
qint64 localFirstInstantFrom(qint64 wallSeconds);

}  // namespace halvoren::foundation::civil
