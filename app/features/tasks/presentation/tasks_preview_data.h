// Sample task data for looking at the task screens without a session: the gallery renders the hub from it,
// and the screens' tests build their container from it. Every list and count provider the hub reads is
// overridden with values derived from one list of tasks at a fixed "now"; the sync service and the realtime
// listener are absent.
//
//   TasksPreviewData data = TasksPreviewData::sample(now);
//   foundation::ProviderContainer container(data.overrides());
//
// UI thread only.
#pragma once

#include "app/features/tasks/application/task_ops_marker.h"
#include "app/features/tasks/domain/my_tasks_counts.h"
#include "app/features/tasks/domain/task.h"

#include "foundation/di/provider_container.h"
#include "foundation/reactive/stream.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <vector>

namespace halvoren {

// A stream whose listener gets `value` at once: how the sample data stands in for the task sources.
template <typename T>
foundation::Stream<T> previewStreamOf(T value) {
  auto controller = foundation::StreamController<T>::single();
  controller.add(std::move(value));
  return controller.stream();
}

struct TasksPreviewData {
  foundation::DateTime now;
  // The user's open tasks (My Day, Due, the Doing tab) and every task of the workspace (All).
  QList<Task> planning;
  QList<Task> all;
  QHash<QString, TaskOpsMarker> markers;
  QHash<qint64, QString> projectNames;
  MyTasksCounts counts;
  bool stale = false;

  // Six tasks around `now`: overdue, due today, tomorrow, later, without a due date, and one done.
  static TasksPreviewData sample(const foundation::DateTime& now);
  std::vector<foundation::Override> overrides() const;
};

}  // namespace halvoren
