// The texts of the event form's presets strip, built from the language's own words:
//
//   eventFormDurationLabel(s, 90)                                    // "1 h 30 min"; in Russian "1 ч 30 мин"
//   eventFormPresetMeta(s, 60, 19 * 60, false, u"Choir"_s, u"en"_s)  // "19:00 · 1 h · Choir"
//
// Pure functions of their arguments.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class CalendarFormStrings;

// None for no or a non-positive duration.
std::optional<QString> eventFormDurationLabel(const CalendarFormStrings& s, std::optional<int> minutes);
// The meta line of a preset chip: "All day" for an all-day preset, else its start time when it has one; then
// its duration and its calendar's name; empty parts are left out, the rest joined with " · ".
QString eventFormPresetMeta(const CalendarFormStrings& s, std::optional<int> durationMinutes,
                            std::optional<int> startMinutesOfDay, bool allDay, const QString& calendarName,
                            const QString& localeName);

}  // namespace halvoren
