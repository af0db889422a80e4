// suggestedMeetingDates: the dates the date sheet offers when a leader marks a meeting: the group's weekday on
// or before today and the three weeks before it, newest first; today alone when the group has no weekday.
//
//   suggestedMeetingDates(2, QDate(2025, 6, 10));   // Tuesdays: 10 June, 3 June, 27 May, 20 May
//   suggestedMeetingDates(std::nullopt, today);     // {today}
//
// Weekdays are 1 (Monday) to 7 (Sunday); another number counts as none. Calendar dates, never shifted by a
// time zone. Pure; any thread.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>

#include <optional>

namespace halvoren {

QList<QDate> suggestedMeetingDates(std::optional<qint64> dayOfWeek, QDate today);

}  // namespace halvoren
