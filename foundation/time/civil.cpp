#include "foundation/time/civil.h"

#include <QtCore/QDateTime>

#include <atomic>
#include <chrono>
#include <optional>
#include <unordered_map>

namespace halvoren::foundation::civil {

// Howard Hinnant's days_from_civil / civil_from_days: exact for every year, with 400-year eras so that
// negative years need no special case.
qint64 daysFromCivil(qint64 year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const qint64 era = floorDiv(year, 400);
  const qint64 yearOfEra = year - era * 400;
  const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
  const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468 + (day - 1);
}

CivilDate civilFromDays(qint64 days) {
  days += 719468;
  const qint64 era = floorDiv(days, 146097);
  const qint64 dayOfEra = days - era * 146097;
  const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int daysInMonth(qint64 year, int month) {
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kLengths[month - 1];
}

namespace {

qint64 zoneOffsetAt(qint64 instantSeconds) {
  // Qt::LocalTime goes through the C library, which re-reads TZ on every conversion (Qt calls tzset()), and
  // covers the whole DateTime range; QTimeZone::systemTimeZone() gives the same offsets but costs more per
  // call.
  return QDateTime::fromMSecsSinceEpoch(instantSeconds * 1000, Qt::LocalTime).offsetFromUtc();
}

// Bumped by localZoneChanged(): every thread's held hours are forgotten on their next read.
std::atomic<quint64> zoneChanges{0};

// The device zone's offsets of the UTC hours read lately, per thread. An hour whose first and last second
// read the same offset reads it throughout (no zone on record changes twice within an hour); an hour with a
// change in it is never held, and each of its instants is read from the zone itself. The hours are forgotten
// when the program says it changed TZ, and at the latest a second after they were first read, so a new system
// zone (/etc/localtime) shows within a second. TZ itself is not read here: reading the environment takes a
// process-wide lock and a walk through every variable, on each of the thousands of conversions a list of
// dated rows makes.
class HourOffsets {
 public:
  qint64 offsetAt(qint64 instantSeconds) {
    forgetIfStale();
    const qint64 hour = floorDiv(instantSeconds, kSecondsPerHour);
    if (const auto it = offsets_.find(hour); it != offsets_.end()) return it->second;
    const qint64 first = zoneOffsetAt(hour * kSecondsPerHour);
    if (zoneOffsetAt(hour * kSecondsPerHour + kSecondsPerHour - 1) != first)
      return zoneOffsetAt(instantSeconds);
    if (offsets_.size() >= kCapacity) offsets_.clear();
    offsets_.emplace(hour, first);
    return first;
  }

 private:
  static constexpr qint64 kSecondsPerHour = 3600;
  static constexpr size_t kCapacity = 4096;
  static constexpr std::chrono::seconds kLifetime{1};

  void forgetIfStale() {
    const auto now = std::chrono::steady_clock::now();
    const quint64 changes = zoneChanges.load(std::memory_order_acquire);
    if (changes == changesSeen_ && now - readSince_ < kLifetime) return;
    offsets_.clear();
    changesSeen_ = changes;
    readSince_ = now;
  }

  std::unordered_map<qint64, qint64> offsets_;
  quint64 changesSeen_ = 0;
  std::chrono::steady_clock::time_point readSince_;
};

}  // namespace

qint64 localOffsetAt(qint64 instantSeconds) {
  thread_local HourOffsets offsets;
  return offsets.offsetAt(instantSeconds);
}

void localZoneChanged() { zoneChanges.fetch_add(1, std::memory_order_release); }

qint64 localInstantOf(qint64 wallSeconds) {
  // Any instant reading `wallSeconds` lies within a day of it, so the offsets in force a day before and a day
  // after (and at the reading itself, should two changes fall within those two days) are the only candidates.
  const qint64 before = localOffsetAt(wallSeconds - kSecondsPerDay);
  std::optional<qint64> earliest;
  for (const qint64 offset :
       {before, localOffsetAt(wallSeconds), localOffsetAt(wallSeconds + kSecondsPerDay)}) {
    const qint64 instant = wallSeconds - offset;
    if (localOffsetAt(instant) == offset && (!earliest || instant < *earliest)) earliest = instant;
  }
  if (earliest) return *earliest;
  // Skipped: read with the offset of before the jump, the reading lands after it, later by the jump's length.
  return wallSeconds - before;
}

qint64 localFirstInstantFrom(qint64 wallSeconds) {
  const qint64 shifted = localInstantOf(wallSeconds);
  if (shifted + localOffsetAt(shifted) == wallSeconds) return shifted;
  // The jump lies in (wallSeconds - offset after it, shifted]; instants before it read earlier than
  // wallSeconds, those from it on read later. Offsets change on whole seconds.
  qint64 low = wallSeconds - localOffsetAt(shifted);
  qint64 high = shifted;
  while (high - low > 1) {
    const qint64 middle = low + (high - low) / 2;
    if (middle + localOffsetAt(middle) >= wallSeconds) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return high;
}

}  // namespace halvoren::foundation::civil
