// The texts the event form shows for its repeat and reminder values, the same words its sheets use:
//
//   repeatOptionSummary(texts, state)          // "Every month (on day 31)", "Every 2 weeks", "Never"
//   monthlyWeekdayOptionLabel(texts, state)    // "Every month (last week: Sun)"
//   reminderOptionLabel(texts, 90)             // "90 min before"; 1440 → "1 day before"
//
// Pure functions of their arguments; the language is that of `texts`.
#pragma once

#include "app/l10n/calendar_sheets_strings.h"

#include <QtCore/QString>

namespace halvoren {

struct EventFormState;

QString repeatOptionSummary(const CalendarSheetsStrings& texts, const EventFormState& state);
QString monthlyWeekdayOptionLabel(const CalendarSheetsStrings& texts, const EventFormState& state);
QString reminderOptionLabel(const CalendarSheetsStrings& texts, int minutes);

}  // namespace halvoren
