// The repeat rules of the local test backend's calendar events, and their expansion into the starts of a
// series: weekly on chosen weekdays, monthly on a day of the month, or monthly on the n-th (or last) weekday,
// every `interval` weeks or months, ending at `until` (an occurrence starting at that instant still counts)
// or after `count` occurrences. Dates are stepped in the event's own time zone and the wall-clock time is
// kept, so a series at 10:00 stays at 10:00 across daylight-saving changes (its UTC instant moves).
//
//   BackendCalendarRepeat weekly{.preset = u"WEEKLY"_s, .byWeekday = {u"MONDAY"_s}};
//   QList<DateTime> starts = expandSeries(first, QTimeZone("Europe/Berlin"), weekly, from, to);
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

// Every start of the series that begins at `first` whose start is not after `to`, from the series' first on
// (so that counts and long occurrences that reach into a window work); at most `limit` starts.
QList<foundation::DateTime> expandSeries(const foundation::DateTime& first, const QTimeZone& zone,
                                         const BackendCalendarRepeat& rule, const foundation::DateTime& to,
                                         int limit = 5000);

}  // namespace halvoren::testing
