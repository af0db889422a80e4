#include "app/features/tasks/application/tasks_list_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/tasks_read_context.h"
#include "app/features/tasks/application/tasks_session.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/data/tasks_providers.h"

#include "foundation/di/clock_provider.h"

namespace halvoren {
namespace {

// The planning list's tasks while it has a value; none while it loads or failed.
const QList<Task>* planningTasks(foundation::Ref& ref, foundation::AsyncValue<QList<Task>>& holder) {
  holder = ref.watch(myPlanningTasksProvider);
  return holder.valueOrNull();
}

}  // namespace

foundation::Stream<QList<Task>> watchMyTasks(foundation::Ref& ref, const MyTasksTab& tab) {
  keepTasksSyncAlive(ref);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<Task>{});
  const auto repo = ref.watch(tasksRepositoryProvider);
  switch (tab) {
    case MyTasksTab::doing:
      return repo->watchDoing(*ws);
    case MyTasksTab::delegated:
      return repo->watchDelegated(*ws);
    case MyTasksTab::helping:
      return repo->watchHelping(*ws);
    case MyTasksTab::watching:
      break;
  }
  return repo->watchWatching(*ws);
}

foundation::Stream<QList<Task>> watchMyPlanningTasks(foundation::Ref& ref) {
  keepTasksSyncAlive(ref);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<Task>{});
  return ref.watch(tasksRepositoryProvider)->watchMineForPlanning(*ws);
}

foundation::Stream<QList<Task>> watchAllWorkspaceTasks(foundation::Ref& ref) {
  keepTasksSyncAlive(ref);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<Task>{});
  return ref.watch(tasksRepositoryProvider)->watchAllLive(*ws);
}

foundation::Stream<QList<Task>> watchScopeTasksOf(foundation::Ref& ref, const TaskScopeKey& scope) {
  keepTasksSyncAlive(ref);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<Task>{});
  return ref.watch(tasksRepositoryProvider)->watchScopeTasks(*ws, scope.first, scope.second);
}

foundation::Stream<QList<Task>> watchPersonTasksOf(foundation::Ref& ref, const qint64& personId) {
  keepTasksSyncAlive(ref);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<Task>{});
  return ref.watch(tasksRepositoryProvider)->watchPersonTasks(*ws, personId);
}

MyDayData computeMyDay(foundation::Ref& ref) {
  foundation::AsyncValue<QList<Task>> holder;
  const QList<Task>* tasks = planningTasks(ref, holder);
  return tasks ? MyDayData::fromTasks(*tasks, watchTaskNow(ref)) : MyDayData{};
}

DueBuckets computeDueBuckets(foundation::Ref& ref) {
  foundation::AsyncValue<QList<Task>> holder;
  const QList<Task>* tasks = planningTasks(ref, holder);
  return tasks ? DueBuckets::fromTasks(*tasks, watchTaskNow(ref)) : DueBuckets{};
}

TasksCalendar computeTasksCalendar(foundation::Ref& ref) {
  foundation::AsyncValue<QList<Task>> holder;
  const QList<Task>* tasks = planningTasks(ref, holder);
  return tasks ? TasksCalendar::fromTasks(*tasks, watchTaskNow(ref)) : TasksCalendar::empty();
}

foundation::Stream<MyTasksCounts> watchMyTasksTabCounts(foundation::Ref& ref) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(MyTasksCounts{});
  const auto now = watchTaskNow(ref);
  return ref.watch(tasksRepositoryProvider)->watchCountRows(*ws).map([now](const QList<TaskCountRow>& rows) {
    return MyTasksCounts::fromRows(rows, now);
  });
}

foundation::Stream<int> watchTasksAttentionCount(foundation::Ref& ref) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(0);
  const auto now = watchTaskNow(ref);
  return ref.watch(tasksRepositoryProvider)->watchCountRows(*ws).map([now](const QList<TaskCountRow>& rows) {
    return attentionCountFromRows(rows, now);
  });
}

foundation::Stream<QHash<qint64, QString>> watchTaskProjectNames(foundation::Ref& ref) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QHash<qint64, QString>{});
  return ref.watch(tasksRepositoryProvider)->watchProjectNames(*ws);
}

foundation::Stream<QHash<qint64, QString>> watchTaskTagNames(foundation::Ref& ref) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QHash<qint64, QString>{});
  return ref.watch(tasksRepositoryProvider)->watchTagNames(*ws);
}

bool computeCanCreateScopeTask(foundation::Ref& ref) { return !ref.watch(isGuestInActiveWorkspaceProvider); }

const foundation::StreamFamily<QList<Task>, MyTasksTab> myTasksProvider =
    foundation::StreamFamily<QList<Task>, MyTasksTab>::autoDispose(QStringLiteral("myTasksProvider"),
                                                                   watchMyTasks);

const foundation::StreamProvider<QList<Task>> myPlanningTasksProvider =
    foundation::StreamProvider<QList<Task>>::autoDispose(QStringLiteral("myPlanningTasksProvider"),
                                                         watchMyPlanningTasks);

const foundation::StreamProvider<QList<Task>> allWorkspaceTasksProvider =
    foundation::StreamProvider<QList<Task>>::autoDispose(QStringLiteral("allWorkspaceTasksProvider"),
                                                         watchAllWorkspaceTasks);

const foundation::StreamFamily<QList<Task>, TaskScopeKey> scopeTasksProvider =
    foundation::StreamFamily<QList<Task>, TaskScopeKey>::autoDispose(QStringLiteral("scopeTasksProvider"),
                                                                     watchScopeTasksOf);

const foundation::StreamFamily<QList<Task>, qint64> personTasksProvider =
    foundation::StreamFamily<QList<Task>, qint64>::autoDispose(QStringLiteral("personTasksProvider"),
                                                               watchPersonTasksOf);

const foundation::Provider<MyDayData> myDayProvider =
    foundation::Provider<MyDayData>::autoDispose(QStringLiteral("myDayProvider"), computeMyDay);

const foundation::Provider<DueBuckets> dueBucketsProvider =
    foundation::Provider<DueBuckets>::autoDispose(QStringLiteral("dueBucketsProvider"), computeDueBuckets);

const foundation::Provider<TasksCalendar> tasksCalendarProvider =
    foundation::Provider<TasksCalendar>::autoDispose(QStringLiteral("tasksCalendarProvider"),
                                                     computeTasksCalendar);

const foundation::StreamProvider<MyTasksCounts> myTasksTabCountsProvider =
    foundation::StreamProvider<MyTasksCounts>::autoDispose(QStringLiteral("myTasksTabCountsProvider"),
                                                           watchMyTasksTabCounts);

const foundation::StreamProvider<int> tasksAttentionCountProvider =
    foundation::StreamProvider<int>::autoDispose(QStringLiteral("tasksAttentionCountProvider"),
                                                 watchTasksAttentionCount);

const foundation::StreamProvider<QHash<qint64, QString>> taskProjectNamesProvider =
    foundation::StreamProvider<QHash<qint64, QString>>::autoDispose(
        QStringLiteral("taskProjectNamesProvider"), watchTaskProjectNames);

const foundation::StreamProvider<QHash<qint64, QString>> taskTagNamesProvider =
    foundation::StreamProvider<QHash<qint64, QString>>::autoDispose(QStringLiteral("taskTagNamesProvider"),
                                                                    watchTaskTagNames);

const foundation::Provider<bool> canCreateScopeTaskProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("canCreateScopeTaskProvider"), computeCanCreateScopeTask);

}  // namespace halvoren
