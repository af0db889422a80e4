#include "tests/support/backend/calendar_recurrence.h"

#include "tests/support/backend/backend_call.h"

#include <QtCore/QDateTime>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

const char* const kCalendarWeekdays[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                         "FRIDAY", "SATURDAY", "SUNDAY"};

// The `week`-th (1-4) or last (-1) `weekday` of the month of `monthStart`; invalid when there is none.
QDate calendarNthWeekday(QDate monthStart, int week, int weekday) {
  if (week == -1) {
    QDate last(monthStart.year(), monthStart.month(), monthStart.daysInMonth());
    return last.addDays(-((last.dayOfWeek() - weekday + 7) % 7));
  }
  const QDate first = monthStart.addDays((weekday - monthStart.dayOfWeek() + 7) % 7);
  const QDate day = first.addDays(7 * (week - 1));
  return day.month() == monthStart.month() ? day : QDate();
}

constexpr qint64 kCalendarDayMs = 24 * 3600 * 1000;

int calendarOffsetAt(const QTimeZone& zone, qint64 ms) {
  return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
}

QDateTime calendarWallClock(const DateTime& instant, const QTimeZone& zone) {
  return QDateTime::fromMSecsSinceEpoch(instant.microsecondsSinceEpoch() / 1000, zone);
}

}  // namespace

DateTime instantInZone(QDate date, QTime time, const QTimeZone& zone) {
  // The reading as if it were UTC, less one of the offsets the zone has around it: those that give the
  // reading back are its instants (two in a repeated hour, none in a skipped one).
  const qint64 wall = QDateTime(date, time, QTimeZone::utc()).toMSecsSinceEpoch();
  const int before = calendarOffsetAt(zone, wall - kCalendarDayMs);
  const int after = calendarOffsetAt(zone, wall + kCalendarDayMs);
  std::optional<qint64> first;
  for (const int offset : {before, after}) {
    const qint64 instant = wall - qint64(offset) * 1000;
    if (calendarOffsetAt(zone, instant) == offset && (!first || instant < *first)) first = instant;
  }
  // Skipped: read with the offset before the jump, which lands as far after the jump as the reading is.
  return DateTime::fromMillisecondsSinceEpoch(first.value_or(wall - qint64(before) * 1000), true);
}

DateTime occurrenceEnd(const DateTime& first, const DateTime& end, const DateTime& start,
                       const QTimeZone& zone) {
  const QDateTime firstWall = calendarWallClock(first, zone);
  const QDateTime endWall = calendarWallClock(end, zone);
  const qint64 days = firstWall.date().daysTo(endWall.date());
  const DateTime wallEnd =
      instantInZone(calendarWallClock(start, zone).date().addDays(days), endWall.time(), zone);
  if (start.isBefore(wallEnd) || !first.isBefore(end)) return wallEnd;
  return start + (end - first);
}

int weekdayNumber(const QString& code) {
  for (int i = 0; i < 7; ++i) {
    if (code == QLatin1String(kCalendarWeekdays[i])) return i + 1;
  }
  return 0;
}

Json BackendCalendarRepeat::toJson() const {
  Json json = Json::object();
  json["preset"] = wireText(preset);
  json["interval"] = interval;
  if (!byWeekday.isEmpty()) {
    Json days = Json::array();
    for (const QString& day : byWeekday) days.push_back(wireText(day));
    json["byWeekday"] = days;
  }
  if (monthWeek) json["monthWeek"] = *monthWeek;
  if (byMonthDay) json["byMonthDay"] = *byMonthDay;
  if (until) json["until"] = wireTime(until->toUtc());
  if (count) json["count"] = *count;
  return json;
}

std::optional<BackendCalendarRepeat> BackendCalendarRepeat::fromJson(const Json& json, QString* invalid) {
  if (!json.is_object()) return std::nullopt;
  const std::optional<QString> preset = jsonText(json, "preset");
  if (!preset) return std::nullopt;
  BackendCalendarRepeat rule;
  rule.preset = *preset;
  rule.interval = int(jsonInt(json, "interval").value_or(1));
  if (const auto days = json.find("byWeekday"); days != json.end() && days->is_array()) {
    for (const Json& day : *days) {
      const QString code = day.is_string() ? foundation::jsonString(day) : QString();
      if (weekdayNumber(code) == 0) {
        if (invalid) *invalid = u"Unknown weekday"_s;
        return std::nullopt;
      }
      if (!rule.byWeekday.contains(code)) rule.byWeekday.append(code);
    }
  }
  if (const auto week = jsonInt(json, "monthWeek")) rule.monthWeek = int(*week);
  if (const auto day = jsonInt(json, "byMonthDay")) rule.byMonthDay = int(*day);
  if (const auto until = jsonText(json, "until")) {
    const std::optional<DateTime> parsed = DateTime::tryParse(*until);
    if (!parsed) {
      if (invalid) *invalid = u"until is no date-time"_s;
      return std::nullopt;
    }
    rule.until = parsed->toUtc();
  }
  if (const auto count = jsonInt(json, "count")) rule.count = int(*count);
  QString problem;
  if (rule.preset != u"WEEKLY" && rule.preset != u"MONTHLY_DATE" && rule.preset != u"MONTHLY_WEEKDAY")
    problem = u"Unknown repeat"_s;
  else if (rule.interval < 1 || rule.interval > 99)
    problem = u"interval must be 1 to 99"_s;
  else if (rule.count && *rule.count < 1)
    problem = u"count must be positive"_s;
  else if (rule.monthWeek && !(*rule.monthWeek == -1 || (*rule.monthWeek >= 1 && *rule.monthWeek <= 4)))
    problem = u"monthWeek must be 1 to 4 or -1"_s;
  else if (rule.byMonthDay && (*rule.byMonthDay < 1 || *rule.byMonthDay > 31))
    problem = u"byMonthDay must be 1 to 31"_s;
  else if (rule.preset == u"MONTHLY_WEEKDAY" && rule.byWeekday.size() > 1)
    problem = u"A monthly weekday repeat takes one weekday"_s;
  if (!problem.isEmpty()) {
    if (invalid) *invalid = problem;
    return std::nullopt;
  }
  return rule;
}

QList<DateTime> expandSeries(const DateTime& first, const QTimeZone& zone, const BackendCalendarRepeat& rule,
                             const DateTime& from, const DateTime& to, int limit) {
  const QDateTime wall = QDateTime::fromMSecsSinceEpoch(first.microsecondsSinceEpoch() / 1000, zone);
  const QDate firstDay = wall.date();
  const QTime time = wall.time();
  QList<DateTime> starts;
  int counted = 0;
  // False once the series is over: past `to`, past `until`, or its count reached.
  auto take = [&](QDate day) {
    if (!day.isValid() || day < firstDay) return true;
    const DateTime start = instantInZone(day, time, zone);
    if (to.isBefore(start)) return false;
    if (rule.until && rule.until->isBefore(start)) return false;
    if (rule.count && counted >= *rule.count) return false;
    ++counted;
    if (start.isBefore(from)) return true;
    starts.append(start);
    return starts.size() < limit;
  };
  if (rule.preset == u"WEEKLY") {
    QList<int> days;
    for (const QString& code : rule.byWeekday) days.append(weekdayNumber(code));
    if (days.isEmpty()) days.append(firstDay.dayOfWeek());
    std::sort(days.begin(), days.end());
    const QDate weekStart = firstDay.addDays(-(firstDay.dayOfWeek() - 1));
    for (qint64 week = 0;; week += rule.interval) {
      for (const int day : days) {
        if (!take(weekStart.addDays(week * 7 + day - 1))) return starts;
      }
    }
  }
  const bool byDate = rule.preset == u"MONTHLY_DATE";
  if (byDate || rule.preset == u"MONTHLY_WEEKDAY") {
    const QDate monthStart(firstDay.year(), firstDay.month(), 1);
    const int weekday =
        rule.byWeekday.isEmpty() ? firstDay.dayOfWeek() : weekdayNumber(rule.byWeekday.first());
    const int week = rule.monthWeek.value_or((firstDay.day() - 1) / 7 + 1);
    const int dayOfMonth = rule.byMonthDay.value_or(firstDay.day());
    // A series whose months all lack its day would otherwise never stop.
    for (int month = 0, misses = 0; misses < 48; month += rule.interval) {
      const QDate start = monthStart.addMonths(month);
      QDate day;
      if (byDate) {
        if (dayOfMonth <= start.daysInMonth()) day = QDate(start.year(), start.month(), dayOfMonth);
      } else {
        day = calendarNthWeekday(start, week, weekday);
      }
      misses = day.isValid() ? 0 : misses + 1;
      if (!take(day)) return starts;
    }
    return starts;
  }
  take(firstDay);
  return starts;
}

}  // namespace halvoren::testing
