// The short texts the project screens write for people and dates:
// - projectPersonName: a member's display name, or "Member #17" when the directory does not know them;
// - projectLeadLabel: the new-project form's lead: the chosen lead, else the signed-in user ("You"), by name
//   when the people list has them, else "You" for oneself and "Member #…" for another;
// - projectMembersLabel: "None", or "3 members";
// - projectDateText / projectDateRange: a date in the language's "yMMMd" form ("Mar 5, 2026"), a range as
//   "start — due", a single date alone, "Not set" for neither;
// - projectDateBounds: what the form's date pickers offer: 1 January of last year to 1 January five years on.
//
//   row->setValue(projectLeadLabel(s, people, chosenLead_, currentUserId));
//
// Pure; UI thread (ICU formatters, plural rules).
#pragma once

#include "app/core/people/picker_person.h"
#include "app/l10n/tasks_projects_strings.h"
#include "app/l10n/tasks_strings.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString projectPersonName(const TasksProjectsStrings& strings, const QHash<qint64, PickerPerson>& directory,
                          qint64 userId);
QString projectLeadLabel(const TasksProjectsStrings& strings, const QHash<qint64, PickerPerson>& people,
                         std::optional<qint64> chosenLead, std::optional<qint64> currentUserId);
QString projectMembersLabel(const TasksProjectsStrings& strings, const TasksStrings& counts, int count);
QString projectDateText(const QString& localeName, const foundation::DateTime& date);
QString projectDateRange(const TasksProjectsStrings& strings, const QString& localeName,
                         const std::optional<foundation::DateTime>& start,
                         const std::optional<foundation::DateTime>& due);

struct ProjectDateBounds {
  foundation::DateTime earliest;
  foundation::DateTime latest;
};
ProjectDateBounds projectDateBounds(const foundation::DateTime& now);

}  // namespace halvoren
