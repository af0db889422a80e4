#include "foundation/time/date_time.h"

#include "foundation/time/civil.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QRegularExpression>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace halvoren::foundation {

namespace {

using civil::floorDiv;
using civil::floorMod;
using civil::kMicrosPerSecond;
using civil::kSecondsPerDay;

// 100,000,000 days either side of the epoch, the range of ECMAScript dates that the other ends of the wire
// share; it keeps every sum below (offsets, field carries) far from overflow.
constexpr qint64 kMaxMicroseconds = 100'000'000LL * kSecondsPerDay * kMicrosPerSecond;
constexpr qint64 kMaxSeconds = kMaxMicroseconds / kMicrosPerSecond;
// Years beyond this cannot come back into range even with the largest day count an int can add.
constexpr qint64 kMaxFieldYear = 10'000'000;

bool inRange(qint64 us) { return us >= -kMaxMicroseconds && us <= kMaxMicroseconds; }

[[noreturn]] void throwOutOfRange() {
  throw std::out_of_range("DateTime outside the range of ±100,000,000 days");
}

// Calendar fields of a wall-clock reading, the reading given as microseconds since the epoch as if UTC.
struct Fields {
  qint64 days;  // since 1970-01-01
  civil::CivilDate date;
  int hour;
  int minute;
  int second;
  int millisecond;
  int microsecond;
};

Fields fieldsOfWall(qint64 wallUs) {
  const qint64 days = floorDiv(wallUs, kSecondsPerDay * kMicrosPerSecond);
  const qint64 usOfDay = wallUs - days * kSecondsPerDay * kMicrosPerSecond;
  const qint64 secondOfDay = usOfDay / kMicrosPerSecond;
  const int subSecond = static_cast<int>(usOfDay % kMicrosPerSecond);
  return {days,
          civil::civilFromDays(days),
          static_cast<int>(secondOfDay / 3600),
          static_cast<int>(secondOfDay / 60 % 60),
          static_cast<int>(secondOfDay % 60),
          subSecond / 1000,
          subSecond % 1000};
}

Fields fieldsOf(const DateTime& value) {
  qint64 wallUs = value.microsecondsSinceEpoch();
  if (!value.isUtc()) wallUs += civil::localOffsetAt(floorDiv(wallUs, kMicrosPerSecond)) * kMicrosPerSecond;
  return fieldsOfWall(wallUs);
}

// The wall-clock reading of calendar fields, out-of-range fields carried over, as microseconds since the
// epoch as if UTC; nothing when the reading lies too far from the epoch. The margin of `slackSeconds` leaves
// room for a zone offset still to come.
std::optional<qint64> wallMicrosOf(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute,
                                   qint64 second, qint64 millisecond, qint64 microsecond,
                                   qint64 slackSeconds) {
  year += floorDiv(month - 1, 12);
  month = floorMod(month - 1, 12) + 1;
  if (year < -kMaxFieldYear || year > kMaxFieldYear) return std::nullopt;
  const qint64 subSecond = millisecond * 1000 + microsecond;
  const qint64 seconds = civil::daysFromCivil(year, static_cast<int>(month), 1) * kSecondsPerDay +
                         (day - 1) * kSecondsPerDay + hour * 3600 + minute * 60 + second +
                         floorDiv(subSecond, kMicrosPerSecond);
  if (seconds < -kMaxSeconds - slackSeconds || seconds > kMaxSeconds + slackSeconds) return std::nullopt;
  return seconds * kMicrosPerSecond + floorMod(subSecond, kMicrosPerSecond);
}

// The instant of a local wall-clock reading; see civil::localInstantOf for repeated and skipped readings.
qint64 localInstantOfWall(qint64 wallUs) {
  return civil::localInstantOf(floorDiv(wallUs, kMicrosPerSecond)) * kMicrosPerSecond +
         floorMod(wallUs, kMicrosPerSecond);
}

std::optional<qint64> instantOfFields(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute,
                                      qint64 second, qint64 millisecond, qint64 microsecond, bool isUtc) {
  const auto wall = wallMicrosOf(year, month, day, hour, minute, second, millisecond, microsecond,
                                 isUtc ? 0 : 2 * kSecondsPerDay);
  if (!wall) return std::nullopt;
  const qint64 us = isUtc ? *wall : localInstantOfWall(*wall);
  if (!inRange(us)) return std::nullopt;
  return us;
}

// The grammar of the wire format, kept in the regular expression it is defined by, with [0-9] for \d (ASCII
// digits only, as there) and \z for $ (which in PCRE would let a final newline through).
const QRegularExpression& iso8601Pattern() {
  // One instance per thread: matching does not promise to be safe on a shared QRegularExpression.
  thread_local const QRegularExpression pattern(
      uR"(\A([+-]?[0-9]{4,6})-?([0-9][0-9])-?([0-9][0-9]))"
      uR"((?:[ T]([0-9][0-9])(?::?([0-9][0-9])(?::?([0-9][0-9])(?:[.,]([0-9]+))?)?)?)"
      uR"(( ?[zZ]| ?([-+])([0-9][0-9])(?::?([0-9][0-9]))?)?)?\z)"_s);
  return pattern;
}

// The pattern has already checked the digits; a leading sign is allowed.
qint64 numberOf(QStringView digits) {
  qint64 value = 0;
  for (const QChar c : digits) {
    if (c.isDigit()) value = value * 10 + c.digitValue();
  }
  return digits.startsWith(u'-') ? -value : value;
}

qint64 numberOf(const QRegularExpressionMatch& match, int group) {
  return match.hasCaptured(group) ? numberOf(match.capturedView(group)) : 0;
}

struct Parsed {
  std::optional<qint64> us;
  bool isUtc = false;
};

// Nothing when the text is not of the grammar; an empty `us` when it is but lies out of range.
std::optional<Parsed> parseIso8601(QStringView text) {
  const QRegularExpressionMatch match = iso8601Pattern().match(text);
  if (!match.hasMatch()) return std::nullopt;

  // Digits beyond the sixth are finer than DateTime holds and are dropped, not rounded.
  qint64 fraction = 0;
  const QStringView fractionDigits = match.capturedView(7);
  for (qsizetype i = 0; i < 6; ++i) {
    fraction = fraction * 10 + (i < fractionDigits.size() ? fractionDigits[i].digitValue() : 0);
  }

  qint64 minute = numberOf(match, 5);
  const bool isUtc = match.hasCaptured(8);
  if (match.hasCaptured(9)) {
    const qint64 offsetMinutes = numberOf(match, 10) * 60 + numberOf(match, 11);
    minute -= match.capturedView(9) == u"-" ? -offsetMinutes : offsetMinutes;
  }
  return Parsed{
      instantOfFields(numberOf(match, 1), numberOf(match, 2), numberOf(match, 3), numberOf(match, 4), minute,
                      numberOf(match, 6), fraction / 1000, fraction % 1000, isUtc),
      isUtc};
}

std::string whatOf(const QString& message, const QString& source) {
  return (source.isEmpty() ? message : message + u": "_s + source).toStdString();
}

}  // namespace

DateFormatException::DateFormatException(QString message, QString source, std::optional<int> offset)
    : std::runtime_error(whatOf(message, source)),
      message_(std::move(message)),
      source_(std::move(source)),
      offset_(offset) {}

DateTime DateTime::fromMicrosecondsSinceEpoch(qint64 us, bool isUtc) {
  if (!inRange(us)) throwOutOfRange();
  return DateTime(us, isUtc);
}

DateTime DateTime::fromMillisecondsSinceEpoch(qint64 ms, bool isUtc) {
  if (ms < -kMaxMicroseconds / 1000 || ms > kMaxMicroseconds / 1000) throwOutOfRange();
  return DateTime(ms * 1000, isUtc);
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second, int millisecond,
                       int microsecond) {
  const auto us = instantOfFields(year, month, day, hour, minute, second, millisecond, microsecond, true);
  if (!us) throwOutOfRange();
  return DateTime(*us, true);
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         int microsecond) {
  const auto us = instantOfFields(year, month, day, hour, minute, second, millisecond, microsecond, false);
  if (!us) throwOutOfRange();
  return DateTime(*us, false);
}

DateTime DateTime::fromQDateTime(const QDateTime& dt) {
  // Qt marks a local time its zone skips as invalid yet keeps its instant (shifted forward, as local() does),
  // so only a QDateTime without a date or time counts as empty.
  if (!dt.date().isValid() || !dt.time().isValid()) return DateTime();
  const Qt::TimeSpec kind = dt.timeSpec();
  return fromMillisecondsSinceEpoch(dt.toMSecsSinceEpoch(), kind == Qt::UTC || kind == Qt::OffsetFromUTC);
}

DateTime DateTime::parse(QStringView text) {
  const auto parsed = parseIso8601(text);
  if (!parsed) throw DateFormatException(u"Invalid date format"_s, text.toString());
  if (!parsed->us) throw DateFormatException(u"Time out of range"_s, text.toString());
  return DateTime(*parsed->us, parsed->isUtc);
}

std::optional<DateTime> DateTime::tryParse(QStringView text) {
  const auto parsed = parseIso8601(text);
  if (!parsed || !parsed->us) return std::nullopt;
  return DateTime(*parsed->us, parsed->isUtc);
}

qint64 DateTime::millisecondsSinceEpoch() const { return floorDiv(us_, 1000); }

QDateTime DateTime::toQDateTime() const {
  return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), utc_ ? Qt::UTC : Qt::LocalTime);
}

QString DateTime::toIso8601String() const {
  const Fields f = fieldsOf(*this);
  const qint64 year = f.date.year;
  char text[48];
  int length = 0;
  // Years -9999..9999 in four digits (with a minus when negative); beyond, a sign and six digits.
  if (year >= -9999 && year <= 9999) {
    length = std::snprintf(text, sizeof text, year < 0 ? "-%04lld" : "%04lld",
                           static_cast<long long>(std::llabs(year)));
  } else {
    length = std::snprintf(text, sizeof text, "%c%06lld", year < 0 ? '-' : '+',
                           static_cast<long long>(std::llabs(year)));
  }
  length += std::snprintf(text + length, sizeof text - length, "-%02d-%02dT%02d:%02d:%02d.%03d", f.date.month,
                          f.date.day, f.hour, f.minute, f.second, f.millisecond);
  if (f.microsecond != 0) length += std::snprintf(text + length, sizeof text - length, "%03d", f.microsecond);
  if (utc_) length += std::snprintf(text + length, sizeof text - length, "Z");
  return QString::fromLatin1(text, length);
}

int DateTime::year() const { return static_cast<int>(fieldsOf(*this).date.year); }
int DateTime::month() const { return fieldsOf(*this).date.month; }
int DateTime::day() const { return fieldsOf(*this).date.day; }
int DateTime::hour() const { return fieldsOf(*this).hour; }
int DateTime::minute() const { return fieldsOf(*this).minute; }
int DateTime::second() const { return fieldsOf(*this).second; }
int DateTime::millisecond() const { return static_cast<int>(floorMod(us_, kMicrosPerSecond) / 1000); }
int DateTime::microsecond() const { return static_cast<int>(floorMod(us_, 1000)); }

// 1970-01-01 was a Thursday.
int DateTime::weekday() const { return static_cast<int>(floorMod(fieldsOf(*this).days + 3, 7)) + 1; }

QDate DateTime::date() const { return QDate::fromJulianDay(fieldsOf(*this).days + civil::kJulianDayOfEpoch); }

QTime DateTime::time() const {
  const Fields f = fieldsOf(*this);
  return QTime(f.hour, f.minute, f.second, f.millisecond);
}

size_t qHash(const DateTime& value, size_t seed) noexcept {
  return qHashMulti(seed, value.microsecondsSinceEpoch(), value.isUtc());
}

}  // namespace halvoren::foundation
