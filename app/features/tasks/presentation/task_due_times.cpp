#include "app/features/tasks/presentation/task_due_times.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

foundation::DateTime localMidnightOf(const QDate& day) {
  return foundation::DateTime::local(day.year(), day.month(), day.day());
}

}  // namespace

foundation::DateTime taskDueAtWorkdayEnd(const foundation::DateTime& moment) {
  const QDate day = moment.toLocal().date();
  return foundation::DateTime::local(day.year(), day.month(), day.day(), kTaskWorkdayEndHour);
}

foundation::DateTime taskDayAfter(const foundation::DateTime& moment) {
  return localMidnightOf(moment.toLocal().date().addDays(1));
}

foundation::DateTime taskDueComingWeekend(const foundation::DateTime& moment) {
  const QDate day = moment.toLocal().date();
  const int weekday = day.dayOfWeek();  // 1 = Monday … 7 = Sunday
  return localMidnightOf(weekday < 6 ? day.addDays(6 - weekday) : day);
}

QList<TaskDuePreset> taskDuePresets(const foundation::DateTime& now) {
  const QDate today = now.toLocal().date();
  return {
      {TaskDuePresetKind::today, u"task-due-today"_s, taskDueAtWorkdayEnd(now), TaskDueHint::near},
      {TaskDuePresetKind::tomorrow, u"task-due-tomorrow"_s,
       taskDueAtWorkdayEnd(localMidnightOf(today.addDays(1))), TaskDueHint::near},
      {TaskDuePresetKind::weekend, u"task-due-weekend"_s, taskDueAtWorkdayEnd(taskDueComingWeekend(now)),
       TaskDueHint::far},
      {TaskDuePresetKind::nextWeek, u"task-due-next-week"_s,
       taskDueAtWorkdayEnd(localMidnightOf(today.addDays(7))), TaskDueHint::far},
  };
}

}  // namespace halvoren
