// The due sheet: the one place where a task's due time is chosen (quick create, reschedule from a list, the
// editor). Four presets at the workday end (today, tomorrow, the coming weekend, in a week), optionally "No
// due date", and "Pick date and time", which opens the kit's date and time picker. The sheet changes nothing;
// the caller stores what it returns.
//
//   TaskDueSheetOptions options{.initial = task.dueAt, .earliest = jan1LastYear, .latest = jan1In5Years,
//                               .title = strings.tasksRescheduleTitle(), .allowNone = false};
//   const std::optional<TaskDueSelection> picked = co_await showTaskDueSheet(context, options);
//   if (picked && picked->dueAt) store(*picked->dueAt);
//
// The presets are computed from the clock when the body is built. UI thread only; the awaiting caller checks
// its own lifetime after the await.
#pragma once

#include "foundation/async/task.h"
#include "foundation/time/date_time.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

// What the due sheet returns: a due time with its label, or both empty for "no due date".
struct TaskDueSelection {
  std::optional<foundation::DateTime> dueAt;
  std::optional<QString> label;

  bool operator==(const TaskDueSelection&) const = default;
};

struct TaskDueSheetOptions {
  std::optional<foundation::DateTime> initial;
  foundation::DateTime earliest;
  foundation::DateTime latest;
  QString title;
  bool allowNone = true;
};

// The rows of the sheet, keyed "task-due-today", "task-due-tomorrow", "task-due-weekend",
// "task-due-next-week", "task-due-none" (only with allowNone) and "task-due-pick". A chosen row calls
// `onChosen`, which closes the sheet by default; "Pick date and time" opens the picker and, when a moment is
// picked, chooses it with its far hint as the label.
class TaskDueSheetBody : public QWidget {
  Q_OBJECT

 public:
  TaskDueSheetBody(TaskDueSheetOptions options, foundation::DateTime now, QWidget* parent = nullptr);

  void setOnChosen(std::function<void(const TaskDueSelection&)> onChosen) { onChosen_ = std::move(onChosen); }
  // Where the picker opens: the initial due time, else tomorrow at the workday end.
  foundation::DateTime pickerStart() const;

 private:
  void choose(const TaskDueSelection& selection);
  static QCoro::Task<> pick(QPointer<TaskDueSheetBody> self);

  TaskDueSheetOptions options_;
  foundation::DateTime now_;
  std::function<void(const TaskDueSelection&)> onChosen_;
};

// The latest moment every caller offers: 1 January, local midnight, five years after the year of `now`.
foundation::DateTime taskDueLatest(const foundation::DateTime& now);
// 1 January, local midnight, of the year before the year of `now` (reschedule and the editor).
foundation::DateTime taskDueEarliestPastYear(const foundation::DateTime& now);

// Opens the sheet over the window of `context` with the clock's now; nothing when it is dismissed.
QCoro::Task<std::optional<TaskDueSelection>> showTaskDueSheet(QPointer<QWidget> context,
                                                              TaskDueSheetOptions options,
                                                              foundation::DateTime now);

}  // namespace halvoren
