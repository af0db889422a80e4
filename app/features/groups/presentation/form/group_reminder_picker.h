// The pickers of the group form's reminders: the meeting reminder's offset (15 to 120 minutes before the
// meeting) and the leaders' attendance reminder slot (the meeting day or the next day, then a time).
//
//   std::optional<int> offset = co_await pickReminderOffset(this, state.reminderOffsetMinutes);
//   std::optional<ReminderSlot> slot = co_await pickReminderSlot(this, state.reminderTime, 3, u"19:00"_s);
//
// pickReminderSlot offers nothing without a meeting day and a non-empty meeting time, and does not check
// the slot it returns: the form shows an invalid one and Save stops it. Each completes with nothing when a
// sheet is closed without a choice. UI thread only; the caller checks its own lifetime after each await.
#pragma once

#include "app/features/groups/domain/group_reminder.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

// The offsets offered, in minutes.
const QList<int>& groupReminderOffsets();

// Rows keyed "group-form-reminder-offset-" + minutes.
QCoro::Task<std::optional<int>> pickReminderOffset(QPointer<QWidget> context, int current);

// The day sheet's rows are keyed "group-form-reminder-day-" + the day; the time sheet starts at the current
// reminder time, else at the default slot's time, else at 21:00.
QCoro::Task<std::optional<ReminderSlot>> pickReminderSlot(QPointer<QWidget> context,
                                                          std::optional<QString> currentReminderTime,
                                                          std::optional<int> meetingDay,
                                                          std::optional<QString> meetingTime);

}  // namespace halvoren
