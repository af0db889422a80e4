#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/domain/due_buckets.h"
#include "app/features/tasks/domain/my_day_data.h"

#include "foundation/reactive/stream.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

Task previewTask(qint64 id, QString title, QString status, std::optional<foundation::DateTime> due) {
  Task task;
  task.localKey = u"s:"_s + QString::number(id);
  task.serverId = id;
  task.title = std::move(title);
  task.status = std::move(status);
  task.dueAt = due;
  task.priority = u"NORMAL"_s;
  return task;
}

}  // namespace

TasksPreviewData TasksPreviewData::sample(const foundation::DateTime& now) {
  const QDate today = now.toLocal().date();
  const auto at = [&](int days, int hour) {
    const QDate d = today.addDays(days);
    return std::optional(foundation::DateTime::local(d.year(), d.month(), d.day(), hour));
  };
  TasksPreviewData data;
  data.now = now;
  Task chairs = previewTask(1, u"Set up the chairs in the hall"_s, u"IN_PROGRESS"_s, at(-1, 18));
  chairs.projectId = 5;
  Task coffee = previewTask(2, u"Buy coffee and tea for Sunday"_s, u"NEW"_s, at(0, 12));
  coffee.scopeType = u"GROUP"_s;
  coffee.helpingOnly = true;
  Task slides = previewTask(3, u"Prepare the song slides"_s, u"PENDING_REVIEW"_s, at(1, 18));
  slides.templateId = 12;
  Task budget = previewTask(4, u"Review the youth camp budget"_s, u"NEW"_s, at(9, 18));
  budget.isConfidential = true;
  budget.projectId = 5;
  Task sound =
      previewTask(5, u"Check the sound desk cables before the concert"_s, u"DEFERRED"_s, std::nullopt);
  sound.localKey = u"l:preview-5"_s;
  sound.serverId.reset();
  Task flyers = previewTask(6, u"Print the welcome flyers"_s, u"DONE"_s, at(-2, 18));
  data.planning = {chairs, coffee, slides, budget, sound};
  data.all = {flyers, chairs, coffee, slides, budget, sound};
  data.markers.insert(slides.localKey, TaskOpsMarker{0, u"op-1"_s, u"TASKS.CONFLICT"_s});
  data.markers.insert(sound.localKey, TaskOpsMarker{1, std::nullopt, std::nullopt});
  data.projectNames.insert(5, u"Youth camp"_s);
  data.counts = MyTasksCounts{2, 1, 0, 0};
  return data;
}

std::vector<foundation::Override> TasksPreviewData::overrides() const {
  const TasksPreviewData d = *this;
  std::vector<foundation::Override> list;
  list.push_back(
      myPlanningTasksProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.planning); }));
  list.push_back(
      allWorkspaceTasksProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.all); }));
  for (MyTasksTab tab :
       {MyTasksTab::doing, MyTasksTab::delegated, MyTasksTab::helping, MyTasksTab::watching}) {
    QList<Task> tasks;
    if (tab == MyTasksTab::doing) tasks = d.planning;
    list.push_back(
        myTasksProvider(tab).overrideWith([tasks](foundation::Ref&) { return previewStreamOf(tasks); }));
  }
  list.push_back(
      myDayProvider.overrideWith([d](foundation::Ref&) { return MyDayData::fromTasks(d.planning, d.now); }));
  list.push_back(dueBucketsProvider.overrideWith(
      [d](foundation::Ref&) { return DueBuckets::fromTasks(d.planning, d.now); }));
  list.push_back(
      myTasksTabCountsProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.counts); }));
  list.push_back(tasksAttentionCountProvider.overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.counts.doing + d.counts.delegated); }));
  list.push_back(
      taskOpsMarkersProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.markers); }));
  list.push_back(taskProjectNamesProvider.overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.projectNames); }));
  list.push_back(taskClockProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.now); }));
  list.push_back(tasksSyncStaleProvider.overrideWithValue(d.stale));
  list.push_back(tasksSyncServiceProvider.overrideWithValue(std::shared_ptr<TasksSyncService>()));
  list.push_back(tasksRealtimeProvider.overrideWithValue(std::shared_ptr<TasksRealtime>()));
  list.push_back(taskOpsOutboxProvider.overrideWithValue(std::shared_ptr<TaskOpsOutbox>()));
  return list;
}

}  // namespace halvoren
