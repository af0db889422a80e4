#include "app/features/tasks/presentation/projects/project_people_labels.h"

#include "app/l10n/skeleton_date_format.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString projectPersonName(const TasksProjectsStrings& strings, const QHash<qint64, PickerPerson>& directory,
                          qint64 userId) {
  const auto it = directory.constFind(userId);
  if (it != directory.cend() && !it->name.isEmpty()) return it->name;
  return strings.tasksProjectMemberNumber(userId);
}

QString projectLeadLabel(const TasksProjectsStrings& strings, const QHash<qint64, PickerPerson>& people,
                         std::optional<qint64> chosenLead, std::optional<qint64> currentUserId) {
  const std::optional<qint64> lead = chosenLead ? chosenLead : currentUserId;
  if (!lead) return strings.tasksProjectCreateYou();
  const auto it = people.constFind(*lead);
  if (it != people.cend() && !it->name.isEmpty()) return it->name;
  if (lead == currentUserId) return strings.tasksProjectCreateYou();
  return strings.tasksProjectMemberNumber(*lead);
}

QString projectMembersLabel(const TasksProjectsStrings& strings, const TasksStrings& counts, int count) {
  if (count <= 0) return strings.tasksProjectCreateNoMembers();
  return counts.tasksProjectMembersCount(count);
}

QString projectDateText(const QString& localeName, const foundation::DateTime& date) {
  return SkeletonDateFormat(u"yMMMd"_s, localeName).format(date.toLocal().date());
}

QString projectDateRange(const TasksProjectsStrings& strings, const QString& localeName,
                         const std::optional<foundation::DateTime>& start,
                         const std::optional<foundation::DateTime>& due) {
  if (start && due) return projectDateText(localeName, *start) + u" — "_s + projectDateText(localeName, *due);
  if (start) return projectDateText(localeName, *start);
  if (due) return projectDateText(localeName, *due);
  return strings.tasksProjectDateNotSet();
}

ProjectDateBounds projectDateBounds(const foundation::DateTime& now) {
  const int year = now.toLocal().date().year();
  return {foundation::DateTime::local(year - 1, 1, 1), foundation::DateTime::local(year + 5, 1, 1)};
}

}  // namespace halvoren
