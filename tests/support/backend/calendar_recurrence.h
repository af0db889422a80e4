// The repeat rules of the local test backend's calendar events, and their expansion into the starts of a
// series: weekly on chosen weekdays, monthly on a day of the month, or monthly on the n-th (or last) weekday,
// every `interval` weeks or months, ending at `until` (an occurrence starting at that instant still counts)
// or after `count` occurrences. Dates are stepped in the event's own time zone and the wall-clock time is
// kept, so a series at 10:00 stays at 10:00 across daylight-saving changes (its UTC instant moves). A
// wall-clock time the zone shows twice (when its clocks go back) is its first instant, as RFC 5545 has it;
// one the zone skips is shifted forward by the jump (02:30 on a night that jumps from 02:00 to 03:00 is 03:30).
//
//   BackendCalendarRepeat weekly{.preset = u"WEEKLY"_s, .byWeekday = {u"MONDAY"_s}};
//   QList<DateTime> starts = expandSeries(first, QTimeZone("Europe/Berlin"), weekly, from, to);
//   DateTime end = occurrenceEnd(first, seriesEnd, starts[3], QTimeZone("Europe/Berlin"));
//
// A month without the asked day (the 31st) is skipped; an unknown preset gives the first start alone. Test
// equipment; pure.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <optional>

namespace halvoren::testing {

struct BackendCalendarRepeat {
  QString preset;
  int interval = 1;
  QStringList byWeekday;
  std::optional<int> monthWeek;
  std::optional<int> byMonthDay;
  std::optional<foundation::DateTime> until;  // UTC
  std::optional<int> count;

  // The wire object (CalendarEventRecurrence); an instant in UTC.
  foundation::Json toJson() const;
  // None for anything but an object with a text "preset"; the refusal text in `invalid` when a value is out
  // of range (an unknown weekday, monthWeek other than 1-4 or -1, a non-positive interval or count).
  static std::optional<BackendCalendarRepeat> fromJson(const foundation::Json& json, QString* invalid);
};

// Monday 1 … Sunday 7; 0 for any other text.
int weekdayNumber(const QString& code);

// The instant at which the clock of `zone` reads `time` on `date` (see above for the times it repeats or
// skips).
foundation::DateTime instantInZone(QDate date, QTime time, const QTimeZone& zone);

// Every start of the series that begins at `first` that lies in [from, to]; `count` and `until` are counted
// from the series' first start, `limit` from `from` (at most that many starts are returned).
QList<foundation::DateTime> expandSeries(const foundation::DateTime& first, const QTimeZone& zone,
                                         const BackendCalendarRepeat& rule, const foundation::DateTime& from,
                                         const foundation::DateTime& to, int limit = 5000);

// The end of the occurrence starting at `start` of a series that runs from `first` to `end`: the series'
// wall-clock end, as many days after the occurrence's start date as the series' end is after its first
// start's, so that an all-day event stays midnight to midnight across daylight-saving changes. When that
// reading is not after the start (a start shifted out of a skipped hour), the start plus the series' length.
foundation::DateTime occurrenceEnd(const foundation::DateTime& first, const foundation::DateTime& end,
                                   const foundation::DateTime& start, const QTimeZone& zone);

}  // namespace halvoren::testing
