#include "app/features/tasks/presentation/task_due_label.h"

#include "app/l10n/skeleton_date_format.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString upperFirstOfDueHint(const QString& text) {
  return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

QString dueHint(const QString& daySkeleton, const foundation::DateTime& moment, const QString& localeName) {
  const QDateTime wallClock = moment.toLocal().toQDateTime();
  return upperFirstOfDueHint(SkeletonDateFormat(daySkeleton, localeName).format(wallClock)) + u", "_s +
         SkeletonDateFormat(u"Hm"_s, localeName).format(wallClock);
}

}  // namespace

std::optional<QString> taskDueLabel(const TasksScreensStrings& strings, const QString& localeName,
                                    const std::optional<foundation::DateTime>& dueAt,
                                    const foundation::DateTime& now) {
  if (!dueAt) return std::nullopt;
  const QDate today = now.toLocal().date();
  const QDate dueDay = dueAt->toLocal().date();
  if (dueDay == today) return strings.tasksDueToday();
  if (dueDay == today.addDays(1)) return strings.tasksDueTomorrow();
  return SkeletonDateFormat(u"MMMd"_s, localeName).format(dueDay);
}

QString taskDueNearHint(const foundation::DateTime& moment, const QString& localeName) {
  return dueHint(u"E"_s, moment, localeName);
}

QString taskDueFarHint(const foundation::DateTime& moment, const QString& localeName) {
  return dueHint(u"MMMEd"_s, moment, localeName);
}

}  // namespace halvoren
