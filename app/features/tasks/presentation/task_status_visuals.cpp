#include "app/features/tasks/presentation/task_status_visuals.h"

#include "app/core/theme/theme_lookup.h"

namespace halvoren {

using namespace Qt::StringLiterals;

char32_t taskStatusIcon(const QString& status) {
  if (status == u"NEW"_s) return TaskGlyphs::statusNew;
  if (status == u"IN_PROGRESS"_s) return TaskGlyphs::statusInProgress;
  if (status == u"PENDING_REVIEW"_s) return TaskGlyphs::statusPendingReview;
  if (status == u"DONE"_s) return TaskGlyphs::statusDone;
  if (status == u"DEFERRED"_s) return TaskGlyphs::statusDeferred;
  return TaskGlyphs::statusOther;
}

QString taskStatusLabel(const TasksScreensStrings& strings, const QString& status) {
  if (status == u"NEW"_s) return strings.tasksStatusNew();
  if (status == u"IN_PROGRESS"_s) return strings.tasksStatusInProgress();
  if (status == u"PENDING_REVIEW"_s) return strings.tasksStatusPendingReview();
  if (status == u"DONE"_s) return strings.tasksStatusDone();
  if (status == u"DEFERRED"_s) return strings.tasksStatusDeferred();
  return status;
}

QColor taskStatusColor(const QWidget* widget, const QString& status) {
  if (status == u"IN_PROGRESS"_s) return colors(widget).accent;
  if (status == u"PENDING_REVIEW"_s) return colors(widget).warning;
  if (status == u"DONE"_s) return colors(widget).success;
  if (status == u"DEFERRED"_s) return kitColors(widget).labelTertiary;
  return kitColors(widget).labelSecondary;
}

TaskOpsMark taskOpsMarkOf(const std::optional<TaskOpsMarker>& marker) {
  if (!marker) return TaskOpsMark::none;
  if (marker->failedOpId) return TaskOpsMark::failed;
  return marker->pendingCount > 0 ? TaskOpsMark::pending : TaskOpsMark::none;
}

}  // namespace halvoren
