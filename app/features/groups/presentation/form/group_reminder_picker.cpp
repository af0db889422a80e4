#include "app/features/groups/presentation/form/group_reminder_picker.h"

#include "app/core/ui/pickers/choice_sheet.h"
#include "app/features/groups/presentation/form/group_schedule_pickers.h"
#include "app/l10n/groups_form_strings.h"
#include "app/l10n/groups_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFallbackReminderMinutes = 21 * 60;

}  // namespace

const QList<int>& groupReminderOffsets() {
  static const QList<int> offsets = {15, 30, 45, 60, 90, 120};
  return offsets;
}

QCoro::Task<std::optional<int>> pickReminderOffset(QPointer<QWidget> context, int current) {
  if (!context) co_return std::nullopt;
  const GroupsStrings s = GroupsStrings::of(context);
  QList<ChoiceSheetOption> options;
  for (int minutes : groupReminderOffsets()) {
    options.append({s.groupsRemindersValue(minutes),
                    u"group-form-reminder-offset-"_s + QString::number(minutes), minutes == current});
  }
  const QString title = GroupsFormStrings::of(context).groupFormReminders();
  const std::optional<int> picked = co_await showChoiceSheet(context, title, options);
  if (!picked) co_return std::nullopt;
  co_return groupReminderOffsets().value(*picked);
}

QCoro::Task<std::optional<ReminderSlot>> pickReminderSlot(QPointer<QWidget> context,
                                                          std::optional<QString> currentReminderTime,
                                                          std::optional<int> meetingDay,
                                                          std::optional<QString> meetingTime) {
  if (!context || !meetingDay || !meetingTime || meetingTime->isEmpty()) co_return std::nullopt;
  const GroupsFormStrings s = GroupsFormStrings::of(context);
  const GroupsStrings names = GroupsStrings::of(context);
  const int sameDay = *meetingDay;
  const int nextDay = nextWeekday(sameDay);
  const QList<ChoiceSheetOption> options = {
      {s.groupFormReminderOnMeetingDay(names.groupsWeekdayFull(QString::number(sameDay))),
       u"group-form-reminder-day-"_s + QString::number(sameDay), false},
      {s.groupFormReminderOnNextDay(names.groupsWeekdayFull(QString::number(nextDay))),
       u"group-form-reminder-day-"_s + QString::number(nextDay), false},
  };
  const QString dayTitle = s.groupFormReminderDayTitle();
  const QString timeTitle = s.groupFormPickReminderTime();
  const std::optional<int> row = co_await showChoiceSheet(context, dayTitle, options);
  if (!row || !context) co_return std::nullopt;
  const int day = *row == 0 ? sameDay : nextDay;
  int start = kFallbackReminderMinutes;
  if (const std::optional<int> current = parseHhMm(currentReminderTime)) {
    start = *current;
  } else if (const std::optional<ReminderSlot> fallback = defaultReminderSlot(meetingDay, meetingTime)) {
    start = parseHhMm(fallback->time).value_or(kFallbackReminderMinutes);
  }
  const std::optional<int> minutes = co_await pickGroupTimeOfDay(context, timeTitle, start);
  if (!minutes) co_return std::nullopt;
  co_return ReminderSlot{day, formatHhMm(*minutes)};
}

}  // namespace halvoren
