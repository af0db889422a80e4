// MyDayData: the My Day view's two lists — the user's open tasks that are overdue (due before today) and
// those due today — each in the order of the planning list.
//
//   const MyDayData day = MyDayData::fromTasks(planningTasks, now);
//   showSection(u"Overdue"_s, day.overdue);
//
// A task due earlier today is in `today`. Pure; any thread.
#pragma once

#include "app/features/tasks/domain/task.h"

#include <QtCore/QList>

namespace halvoren {

struct MyDayData {
  QList<Task> overdue;
  QList<Task> today;

  static MyDayData fromTasks(const QList<Task>& tasks, const foundation::DateTime& now);

  bool operator==(const MyDayData&) const = default;
};

}  // namespace halvoren
