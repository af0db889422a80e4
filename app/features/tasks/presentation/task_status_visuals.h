// The status vocabulary every task screen shares: per status text ("NEW", "IN_PROGRESS", "PENDING_REVIEW",
// "DONE", "DEFERRED") its icon glyph, its label and its colour role; an unknown status shows its own text
// with a neutral icon. Also the one operation mark a task row carries: a refused change beats changes still
// on their way.
//
//   paintIcon(p, box, taskStatusIcon(task.status), 22, color);
//   pill.setText(taskStatusLabel(TasksScreensStrings::of(this), detail.status));
//   const QColor c = taskStatusColor(this, detail.status);
//   switch (taskOpsMarkOf(markers.value(task.localKey))) { … }
//
// UI thread for the colours (they read the widget's theme); the rest is pure.
#pragma once

#include "app/features/tasks/application/task_ops_marker.h"
#include "app/l10n/tasks_screens_strings.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

class QWidget;

namespace halvoren {

namespace TaskGlyphs {
inline constexpr char32_t statusNew = 0xE602;
inline constexpr char32_t statusInProgress = 0xE18C;
inline constexpr char32_t statusPendingReview = 0xE2B2;
inline constexpr char32_t statusDone = 0xE184;
inline constexpr char32_t statusDeferred = 0xE3A0;
inline constexpr char32_t statusOther = 0xE18A;
inline constexpr char32_t confidential = 0xE308;
inline constexpr char32_t servingRotation = 0xE094;
inline constexpr char32_t opFailed = 0xE4E2;
inline constexpr char32_t opPending = 0xE1AE;
inline constexpr char32_t tomorrow = 0xE06C;
inline constexpr char32_t calendar = 0xE10A;
inline constexpr char32_t sun = 0xE472;
inline constexpr char32_t weekend = 0xE8B0;
inline constexpr char32_t nextWeek = 0xE714;
inline constexpr char32_t noDue = 0xE3DE;
inline constexpr char32_t plus = 0xE3D4;
inline constexpr char32_t projects = 0xE260;
inline constexpr char32_t staleData = 0xE1B6;
inline constexpr char32_t allTasks = 0xEADC;
inline constexpr char32_t delegated = 0xE398;
inline constexpr char32_t helping = 0xE810;
inline constexpr char32_t watching = 0xE220;
inline constexpr char32_t caretRight = 0xE13A;
inline constexpr char32_t caretDown = 0xE136;
inline constexpr char32_t refresh = 0xE036;
}  // namespace TaskGlyphs

char32_t taskStatusIcon(const QString& status);
QString taskStatusLabel(const TasksScreensStrings& strings, const QString& status);
QColor taskStatusColor(const QWidget* widget, const QString& status);

enum class TaskOpsMark { none, pending, failed };

// Failed when the marker names a refused change, else pending when changes wait to be sent.
TaskOpsMark taskOpsMarkOf(const std::optional<TaskOpsMarker>& marker);

}  // namespace halvoren
