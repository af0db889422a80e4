#include "app/features/tasks/presentation/due_buckets_view.h"

#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString bucketLabel(const TasksScreensStrings& s, DueBucket bucket) {
  switch (bucket) {
    case DueBucket::overdue:
      return s.tasksBucketOverdue();
    case DueBucket::today:
      return s.tasksBucketToday();
    case DueBucket::tomorrow:
      return s.tasksBucketTomorrow();
    case DueBucket::thisWeek:
      return s.tasksBucketThisWeek();
    case DueBucket::later:
      return s.tasksBucketLater();
    case DueBucket::noDue:
      return s.tasksBucketNoDue();
  }
  return {};
}

}  // namespace

DueBucketsView::DueBucketsView(foundation::ProviderContainer& container, QWidget* parent)
    : TaskListPage(container, parent) {
  setObjectName(u"tasks-due-buckets"_s);
  connect(list(), &TaskListView::sectionToggled, this, [this](const QString& id) {
    for (DueBucket bucket : allDueBuckets) {
      if (toString(bucket) == id) toggleBucket(bucket);
    }
  });
  scope().watch(dueBucketsProvider, [this](const DueBuckets& buckets) {
    buckets_ = buckets;
    render();
  });
  built_ = true;
  startCommonWatches();
}

void DueBucketsView::toggleBucket(DueBucket bucket) {
  const int key = static_cast<int>(bucket);
  if (!collapsed_.remove(key)) collapsed_.insert(key);
  render();
}

void DueBucketsView::render() {
  if (!built_) return;
  const TasksScreensStrings s = TasksScreensStrings::of(this);
  if (buckets_.isEmpty()) {
    showEmpty(new TasksEmptyState(TaskGlyphs::calendar, s.tasksDueEmptyTitle(), s.tasksDueEmptySubtitle(),
                                  std::nullopt, {}));
    return;
  }
  QList<TaskListItem> items;
  for (DueBucket bucket : allDueBuckets) {
    const QList<Task> tasks = buckets_.of(bucket);
    if (tasks.isEmpty()) continue;
    const bool collapsed = collapsed_.contains(static_cast<int>(bucket));
    items << TaskListItem::section(toString(bucket),
                                   s.tasksBucketHeader(bucketLabel(s, bucket), tasks.size()),
                                   bucket == DueBucket::overdue, collapsed);
    if (collapsed) continue;
    for (const Task& task : tasks) items << TaskListItem::ofRow(rowOf(task, TaskTrailingSwipe::reschedule));
  }
  showList(std::move(items));
}

}  // namespace halvoren
