// DateTime: an instant with microsecond precision, held either in UTC or in the device's local time.
//
// This is the date-time of the wire models and of the whole client: microseconds since the Unix epoch
// plus a flag telling whether the value is "in UTC" or "in local time". Both kinds denote an instant;
// the flag only decides how calendar fields are read and how the value is written as text. Two values
// are equal only when they are the same instant of the same kind; ordering compares instants.
//
//   auto t = DateTime::parse(u"2024-03-01T09:30:00Z");   // UTC
//   t.toIso8601String();                                  // "2024-03-01T09:30:00.000Z"
//   t.toLocal().hour();                                   // the device's wall clock hour
//
// Calendar arithmetic (next day, next month) goes through QDate, never through 24-hour steps: calendar.h.
// Values span 100,000,000 days either side of the epoch; building one beyond throws std::out_of_range.
// Years count astronomically (year 0 is 1 BC); date() is the same day as a QDate, which has no year 0.
// A local wall time the device's zone skips is shifted forward by the jump; one it repeats takes the earlier
// instant.
// A plain value type; safe to copy and share between threads.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QTime>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace halvoren::foundation {

// Raised when a text is not an ISO 8601 date-time. `message()` is the reason ("Invalid date format");
// `offset()` is the position in the text at fault, when one is known.
class DateFormatException : public std::runtime_error {
 public:
  explicit DateFormatException(QString message, QString source = {},
                               std::optional<int> offset = std::nullopt);
  const QString& message() const { return message_; }
  const QString& source() const { return source_; }
  std::optional<int> offset() const { return offset_; }

 private:
  QString message_;
  QString source_;
  std::optional<int> offset_;
};

class DateTime {
 public:
  using Microseconds = std::chrono::microseconds;

  // The epoch, in UTC.
  DateTime() = default;

  static DateTime fromMicrosecondsSinceEpoch(qint64 us, bool isUtc = false);
  static DateTime fromMillisecondsSinceEpoch(qint64 ms, bool isUtc = false);
  // Builds from calendar fields read in UTC. Fields out of range roll over (month 13 is January of the next
  // year).
  static DateTime utc(int year, int month = 1, int day = 1, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0, int microsecond = 0);
  // Builds from calendar fields read in the device's local time zone.
  static DateTime local(int year, int month = 1, int day = 1, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0, int microsecond = 0);
  // Converts a QDateTime; a QDateTime in UTC (or with an offset) gives a UTC value, any other a local one.
  // A null QDateTime gives the epoch.
  static DateTime fromQDateTime(const QDateTime& dt);

  // ISO 8601 reading: a date (4-6 digit year with optional sign, dashes optional), optionally "T" or a blank
  // and a time (hour, optional minutes and seconds, optional fraction after "." or ",", colons optional),
  // optionally "Z"/"z" or a signed hour offset with optional minutes (optionally after a blank). With a zone
  // the result is UTC (the offset subtracted); without, local time. Fraction digits beyond the sixth are
  // dropped; out-of-range fields roll over ("2024-02-30" is 1 March). Throws DateFormatException with
  // "Invalid date format" for text outside the grammar, "Time out of range" beyond the range above.
  static DateTime parse(QStringView text);
  static std::optional<DateTime> tryParse(QStringView text);

  qint64 microsecondsSinceEpoch() const { return us_; }
  qint64 millisecondsSinceEpoch() const;  // rounds toward negative infinity
  bool isUtc() const { return utc_; }

  DateTime toUtc() const { return fromMicrosecondsSinceEpoch(us_, true); }
  DateTime toLocal() const { return fromMicrosecondsSinceEpoch(us_, false); }
  QDateTime toQDateTime() const;  // millisecond precision; UTC or local time as this value is

  // "YYYY-MM-DDTHH:MM:SS.mmm", three more digits when the microseconds are not zero, "Z" when in UTC.
  QString toIso8601String() const;

  // Calendar fields in this value's own representation (UTC, or the device's local time).
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  int microsecond() const;
  int weekday() const;  // 1 = Monday … 7 = Sunday
  QDate date() const;
  QTime time() const;  // millisecond precision

  DateTime addMicroseconds(qint64 us) const { return fromMicrosecondsSinceEpoch(us_ + us, utc_); }
  DateTime operator+(Microseconds d) const { return addMicroseconds(d.count()); }
  DateTime operator-(Microseconds d) const { return addMicroseconds(-d.count()); }
  Microseconds operator-(const DateTime& other) const { return Microseconds(us_ - other.us_); }

  bool isBefore(const DateTime& other) const { return us_ < other.us_; }
  bool isAfter(const DateTime& other) const { return us_ > other.us_; }
  bool isAtSameMomentAs(const DateTime& other) const { return us_ == other.us_; }
  // Same instant and same kind (UTC or local).
  bool operator==(const DateTime& other) const = default;

 private:
  DateTime(qint64 us, bool utc) : us_(us), utc_(utc) {}
  qint64 us_ = 0;
  bool utc_ = true;
};

size_t qHash(const DateTime& value, size_t seed = 0) noexcept;

// Orders by instant; values of different kinds at the same instant are neither less nor greater.
inline bool operator<(const DateTime& a, const DateTime& b) { return a.isBefore(b); }

}  // namespace halvoren::foundation
