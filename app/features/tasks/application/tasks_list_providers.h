// The task lists, groupings and counts of the active workspace, computed on the device from the local tables
// (they work offline and follow every local write and pull sync):
// - myTasksProvider(tab), myPlanningTasksProvider, allWorkspaceTasksProvider, scopeTasksProvider({type, id}),
//   personTasksProvider(personId): task lists in the repository's order; each keeps the pull sync and the
//   realtime listener alive while watched;
// - myDayProvider, dueBucketsProvider, tasksCalendarProvider: the planning list grouped at the task clock's
//   time (empty while the list loads or failed);
// - myTasksTabCountsProvider, tasksAttentionCountProvider: badge numbers from the narrow count rows, again at
//   every tick of the task clock;
// - taskProjectNamesProvider, taskTagNamesProvider: id → name maps;
// - canCreateScopeTaskProvider: false only for a guest of the active workspace.
//
//   auto tasks = ref.watch(myTasksProvider(MyTasksTab::doing));        // AsyncValue<QList<Task>>
//   const MyDayData day = ref.watch(myDayProvider);
//   const auto badge = ref.watch(tasksAttentionCountProvider);        // AsyncValue<int>
//
// Not signed in with a workspace, each gives its empty value at once and queries nothing. All auto-dispose.
// UI thread only.
#pragma once

#include "app/features/tasks/domain/due_buckets.h"
#include "app/features/tasks/domain/my_day_data.h"
#include "app/features/tasks/domain/my_tasks_counts.h"
#include "app/features/tasks/domain/task.h"
#include "app/features/tasks/domain/tasks_calendar.h"

#include "foundation/di/family.h"
#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace halvoren {

// (scope type "MINISTRY" or "GROUP", scope id)
using TaskScopeKey = std::pair<QString, qint64>;

foundation::Stream<QList<Task>> watchMyTasks(foundation::Ref& ref, const MyTasksTab& tab);
extern const foundation::StreamFamily<QList<Task>, MyTasksTab> myTasksProvider;

foundation::Stream<QList<Task>> watchMyPlanningTasks(foundation::Ref& ref);
extern const foundation::StreamProvider<QList<Task>> myPlanningTasksProvider;

foundation::Stream<QList<Task>> watchAllWorkspaceTasks(foundation::Ref& ref);
extern const foundation::StreamProvider<QList<Task>> allWorkspaceTasksProvider;

foundation::Stream<QList<Task>> watchScopeTasksOf(foundation::Ref& ref, const TaskScopeKey& scope);
extern const foundation::StreamFamily<QList<Task>, TaskScopeKey> scopeTasksProvider;

foundation::Stream<QList<Task>> watchPersonTasksOf(foundation::Ref& ref, const qint64& personId);
extern const foundation::StreamFamily<QList<Task>, qint64> personTasksProvider;

MyDayData computeMyDay(foundation::Ref& ref);
extern const foundation::Provider<MyDayData> myDayProvider;

DueBuckets computeDueBuckets(foundation::Ref& ref);
extern const foundation::Provider<DueBuckets> dueBucketsProvider;

TasksCalendar computeTasksCalendar(foundation::Ref& ref);
extern const foundation::Provider<TasksCalendar> tasksCalendarProvider;

foundation::Stream<MyTasksCounts> watchMyTasksTabCounts(foundation::Ref& ref);
extern const foundation::StreamProvider<MyTasksCounts> myTasksTabCountsProvider;

foundation::Stream<int> watchTasksAttentionCount(foundation::Ref& ref);
extern const foundation::StreamProvider<int> tasksAttentionCountProvider;

foundation::Stream<QHash<qint64, QString>> watchTaskProjectNames(foundation::Ref& ref);
extern const foundation::StreamProvider<QHash<qint64, QString>> taskProjectNamesProvider;

foundation::Stream<QHash<qint64, QString>> watchTaskTagNames(foundation::Ref& ref);
extern const foundation::StreamProvider<QHash<qint64, QString>> taskTagNamesProvider;

bool computeCanCreateScopeTask(foundation::Ref& ref);
extern const foundation::Provider<bool> canCreateScopeTaskProvider;

}  // namespace halvoren
