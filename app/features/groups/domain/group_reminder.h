// The rules that tie a group's attendance reminder to its meeting: the reminder slot (a weekday and a time of
// day) must lie after the start of the meeting on the meeting day, or at any time on the following day.
// Weekdays are 1 (Monday) to 7 (Sunday); times of day are "HH:MM" texts on the 24-hour clock.
//
//   std::optional<ReminderSlot> slot = defaultReminderSlot(5, u"22:30"_s);   // Saturday 00:30
//   bool ok = isReminderSlotValid(3, u"19:00"_s, 4, u"08:00"_s);             // true: the next day
//
// Pure functions of values; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ReminderSlot {
  int dayOfWeek = 1;
  QString time;
  bool operator==(const ReminderSlot&) const = default;
};

// "ReminderSlot(4, 09:00)".
QString toString(const ReminderSlot& slot);

// The weekday after `day`: 7 is followed by 1.
int nextWeekday(int day);

// Minutes since midnight of an "H:M" text with exactly two integer parts, hours 0–23 and minutes 0–59.
std::optional<int> parseHhMm(const std::optional<QString>& text);

// "HH:MM" of `minutes` taken modulo a day (negative values count back from midnight).
QString formatHhMm(int minutes);

// Two hours after the meeting's start, on the meeting day or, past midnight, the next day; none without a
// weekday in 1–7 or a readable time.
std::optional<ReminderSlot> defaultReminderSlot(std::optional<int> meetingDay,
                                                const std::optional<QString>& meetingTime);

// Whether the reminder lies after the meeting's start on the meeting day, or on the next day at any time.
bool isReminderSlotValid(std::optional<int> meetingDay, const std::optional<QString>& meetingTime,
                         std::optional<int> reminderDay, const std::optional<QString>& reminderTime);

}  // namespace halvoren
