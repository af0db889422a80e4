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
inline const auto myTasksProvider = foundation::StreamFamily<QList<Task>, MyTasksTab>::autoDispose(
    QStringLiteral("myTasksProvider"), watchMyTasks);

foundation::Stream<QList<Task>> watchMyPlanningTasks(foundation::Ref& ref);
inline const auto myPlanningTasksProvider = foundation::StreamProvider<QList<Task>>::autoDispose(
    QStringLiteral("myPlanningTasksProvider"), watchMyPlanningTasks);

foundation::Stream<QList<Task>> watchAllWorkspaceTasks(foundation::Ref& ref);
inline const auto allWorkspaceTasksProvider = foundation::StreamProvider<QList<Task>>::autoDispose(
    QStringLiteral("allWorkspaceTasksProvider"), watchAllWorkspaceTasks);

foundation::Stream<QList<Task>> watchScopeTasksOf(foundation::Ref& ref, const TaskScopeKey& scope);
inline const auto scopeTasksProvider = foundation::StreamFamily<QList<Task>, TaskScopeKey>::autoDispose(
    QStringLiteral("scopeTasksProvider"), watchScopeTasksOf);

foundation::Stream<QList<Task>> watchPersonTasksOf(foundation::Ref& ref, const qint64& personId);
inline const auto personTasksProvider = foundation::StreamFamily<QList<Task>, qint64>::autoDispose(
    QStringLiteral("personTasksProvider"), watchPersonTasksOf);

MyDayData computeMyDay(foundation::Ref& ref);
inline const auto myDayProvider =
    foundation::Provider<MyDayData>::autoDispose(QStringLiteral("myDayProvider"), computeMyDay);

DueBuckets computeDueBuckets(foundation::Ref& ref);
inline const auto dueBucketsProvider =
    foundation::Provider<DueBuckets>::autoDispose(QStringLiteral("dueBucketsProvider"), computeDueBuckets);

TasksCalendar computeTasksCalendar(foundation::Ref& ref);
inline const auto tasksCalendarProvider = foundation::Provider<TasksCalendar>::autoDispose(
    QStringLiteral("tasksCalendarProvider"), computeTasksCalendar);

foundation::Stream<MyTasksCounts> watchMyTasksTabCounts(foundation::Ref& ref);
inline const auto myTasksTabCountsProvider = foundation::StreamProvider<MyTasksCounts>::autoDispose(
    QStringLiteral("myTasksTabCountsProvider"), watchMyTasksTabCounts);

foundation::Stream<int> watchTasksAttentionCount(foundation::Ref& ref);
inline const auto tasksAttentionCountProvider = foundation::StreamProvider<int>::autoDispose(
    QStringLiteral("tasksAttentionCountProvider"), watchTasksAttentionCount);

foundation::Stream<QHash<qint64, QString>> watchTaskProjectNames(foundation::Ref& ref);
inline const auto taskProjectNamesProvider = foundation::StreamProvider<QHash<qint64, QString>>::autoDispose(
    QStringLiteral("taskProjectNamesProvider"), watchTaskProjectNames);

foundation::Stream<QHash<qint64, QString>> watchTaskTagNames(foundation::Ref& ref);
inline const auto taskTagNamesProvider = foundation::StreamProvider<QHash<qint64, QString>>::autoDispose(
    QStringLiteral("taskTagNamesProvider"), watchTaskTagNames);

bool computeCanCreateScopeTask(foundation::Ref& ref);
inline const auto canCreateScopeTaskProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("canCreateScopeTaskProvider"), computeCanCreateScopeTask);

}  // namespace halvoren
