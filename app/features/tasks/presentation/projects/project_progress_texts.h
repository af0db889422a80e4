// How far a project is, in words and numbers: the share of done tasks (for the bars), the whole percentage
// (halves away from zero, 0 without tasks), the count line of a projects-list row ("8 tasks · 1 overdue") and
// the progress line of the project's overview ("40% · 5 tasks · 1 overdue"), with the language's plurals.
//
//   bar->setValue(projectDoneFraction(node.progress));
//   line->setText(projectOverviewProgressText(TasksStrings::of(this), TasksProjectsStrings::of(this), p));
//
// The overdue part is left out when nothing is overdue. Pure; UI thread (plural rules come from ICU).
#pragma once

#include "app/features/tasks/domain/project_progress.h"
#include "app/l10n/tasks_projects_strings.h"
#include "app/l10n/tasks_strings.h"

#include <QtCore/QString>

namespace halvoren {

// done ÷ total within 0…1; 0 without tasks.
double projectDoneFraction(const ProjectProgress& progress);
int projectDonePercent(const ProjectProgress& progress);
// "8 tasks", or "8 tasks · 1 overdue".
QString projectCountLine(const TasksStrings& counts, const ProjectProgress& progress);
// "40% · 5 tasks · 1 overdue".
QString projectOverviewProgressText(const TasksStrings& counts, const TasksProjectsStrings& strings,
                                    const ProjectProgress& progress);

}  // namespace halvoren
