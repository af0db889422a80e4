// The counted texts of the task screens: My Day's summary line ("5 tasks · 2 overdue", "5 задач · 2
// просрочены", with the language's plural forms) and the card's section titles ("Checklist  2/5").
//
//   line->setText(taskDaySummary(TasksStrings::of(this), TasksScreensStrings::of(this), 5, 2));
//
// Pure; UI thread (the plural rules come from ICU through the catalogue).
#pragma once

#include "app/l10n/tasks_screens_strings.h"
#include "app/l10n/tasks_strings.h"

#include <QtCore/QString>

namespace halvoren {

// The overdue part only when `overdue` is above 0.
QString taskDaySummary(const TasksStrings& counts, const TasksScreensStrings& strings, int total,
                       int overdue);
// "Checklist" without items, else "Checklist", two blanks, done "/" total.
QString taskChecklistTitle(const TasksScreensStrings& strings, int done, int total);
QString taskSubtasksTitle(const TasksScreensStrings& strings, int done, int total);

}  // namespace halvoren
