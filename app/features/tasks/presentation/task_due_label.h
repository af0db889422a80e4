// The short due texts of the task screens: the row's due label ("Today", "Tomorrow" or the day as "5 Mar" in
// the language's own "MMMd" form; never a time nor a year) and the due sheet's hints ("Tue, 18:00" near,
// "Sat, 7 Mar, 18:00" far).
//
//   const auto label = taskDueLabel(TasksScreensStrings::of(this), u"ru"_s, task.dueAt, now);   // none: no
//   due
//
// Days are local calendar days. UI thread (ICU formatters are built on use).
#pragma once

#include "app/l10n/tasks_screens_strings.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

std::optional<QString> taskDueLabel(const TasksScreensStrings& strings, const QString& localeName,
                                    const std::optional<foundation::DateTime>& dueAt,
                                    const foundation::DateTime& now);

// The weekday, then hours and minutes: "Tue, 18:00" ("Вт, 18:00").
QString taskDueNearHint(const foundation::DateTime& moment, const QString& localeName);
// The weekday, month and day, then hours and minutes: "Sat, Mar 7, 18:00".
QString taskDueFarHint(const foundation::DateTime& moment, const QString& localeName);

}  // namespace halvoren
