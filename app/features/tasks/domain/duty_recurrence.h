// DutyRecurrence: the schedule of a duty — a preset ("DAILY", "EVERY_N_DAYS", "WEEKLY", "MONTHLY_DAY"), the
// local time of day of a run ("HH:mm"), and the field its preset uses — and upcomingOccurrences, the next
// run times a duty card lists.
//
//   DutyRecurrence weekly{.preset = u"WEEKLY"_s, .atTime = u"09:00"_s, .byWeekday = {7}};
//   api::TaskRecurrence wire = weekly.toWire();               // only the fields the preset uses
//   QList<DateTime> next = upcomingOccurrences(weekly, clockNow);   // at most 5, from now on
//
// The time zone is carried between the wire and the screens unchanged; the expansion uses the device's local
// time. Pure; any thread.
#pragma once

#include "foundation/time/date_time.h"
#include "halvoren_api/model/task_templates_models.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <optional>

namespace halvoren {

struct DutyRecurrence {
  QString preset;
  QString atTime;
  std::optional<qint64> interval;
  // 1 Monday … 7 Sunday.
  QList<qint64> byWeekday;
  std::optional<qint64> byMonthDay;
  std::optional<QString> timezone;

  static DutyRecurrence fromWire(const api::TaskRecurrence& wire);
  api::TaskRecurrence toWire() const;

  bool operator==(const DutyRecurrence&) const = default;
};

inline constexpr int dutyUpcomingLimit = 5;

// "H:m" read leniently: a missing or non-numeric part is 0; the hour is clamped to 0-23, the minute to 0-59.
QTime parseDutyTime(const QString& text);

// The run times not earlier than `from`, ascending, at most dutyUpcomingLimit. Days advance by calendar date,
// so a clock change keeps the time of day. EVERY_N_DAYS counts from the day of `from`, its step clamped to
// 1-365; MONTHLY_DAY takes the month's last day when it is shorter.
QList<foundation::DateTime> upcomingOccurrences(const DutyRecurrence& recurrence,
                                                const foundation::DateTime& from);

}  // namespace halvoren
