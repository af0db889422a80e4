// The words of a repeating event that the event's page and the event form share:
//
//   repeatWeekdayShortName(u"FRIDAY"_s, u"en"_s)   // "Fri" (the locale's abbreviated weekday)
//   recurrenceSummary(texts, recurrence)           // "Weekly: Mon, Fri", "Every 3 months", "Monthly by date"
//
// Weekdays (eventWeekdayCodes) are always written Monday first, whatever order a recurrence lists them in. Pure functions; the
// language is that of `texts` (or the locale name given).
#pragma once

#include "app/l10n/calendar_detail_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct EventRecurrence;

// The day of `code` (a code of eventWeekdayCodes) in the locale's abbreviated weekday form; a code that is
// not a weekday reads as Monday.
QString repeatWeekdayShortName(const QString& code, const QString& localeName);
// The abbreviated names of the days of `codes` that are weekday codes, Monday first, joined with ", ".
QString weekdayNamesText(const QList<QString>& codes, const QString& localeName);
// None without a recurrence.
std::optional<QString> recurrenceSummary(const CalendarDetailStrings& texts,
                                         const std::optional<EventRecurrence>& recurrence);

}  // namespace halvoren
