#include "app/features/tasks/application/project_read_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/tasks_read_context.h"
#include "app/features/tasks/application/tasks_session.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/data/tasks_providers.h"

#include "foundation/di/clock_provider.h"
#include "foundation/reactive/combine_latest.h"

namespace halvoren {
foundation::Stream<KanbanBoard> watchProjectBoard(foundation::Ref& ref, const qint64& projectId) {
  keepTasksSyncAlive(ref);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(KanbanBoard{});
  const auto repo = ref.watch(tasksRepositoryProvider);
  return foundation::combineLatest2(
      repo->watchStagesForProject(*ws, projectId), repo->watchProjectTasks(*ws, projectId),
      [](const QList<TaskStage>& stages, const QList<Task>& tasks) { return buildBoard(stages, tasks); });
}

foundation::Stream<QList<TaskStage>> watchProjectStages(foundation::Ref& ref, const qint64& projectId) {
  ref.watch(tasksSyncServiceProvider);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<TaskStage>{});
  return ref.watch(tasksRepositoryProvider)->watchStagesForProject(*ws, projectId);
}

foundation::Stream<std::optional<ProjectOverview>> watchProjectOverview(foundation::Ref& ref,
                                                                        const qint64& projectId) {
  keepTasksSyncAlive(ref);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(std::optional<ProjectOverview>{});
  const auto repo = ref.watch(tasksRepositoryProvider);
  const auto now = watchTaskNow(ref);
  return foundation::combineLatest4(
      repo->watchProject(*ws, projectId), repo->watchProjectMembers(*ws, projectId), repo->watchProjects(*ws),
      repo->watchProjectTaskStats(*ws),
      [projectId, now](const std::optional<TaskProject>& project, const QList<TaskProjectMember>& members,
                       const QList<TaskProject>& projects,
                       const QList<ProjectTaskStatRow>& rows) -> std::optional<ProjectOverview> {
        if (!project) return std::nullopt;
        return ProjectOverview{*project, members,
                               rolledProjectProgress(projectId, projects, directProjectProgress(rows, now))};
      });
}

foundation::Stream<QList<ProjectTreeNode>> watchProjectsTree(foundation::Ref& ref) {
  keepTasksSyncAlive(ref);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<ProjectTreeNode>{});
  const auto repo = ref.watch(tasksRepositoryProvider);
  const auto now = watchTaskNow(ref);
  return foundation::combineLatest2(
      repo->watchProjects(*ws), repo->watchProjectTaskStats(*ws),
      [now](const QList<TaskProject>& projects, const QList<ProjectTaskStatRow>& rows) {
        return buildProjectTree(projects, directProjectProgress(rows, now));
      });
}

const foundation::StreamFamily<KanbanBoard, qint64> projectBoardProvider =
    foundation::StreamFamily<KanbanBoard, qint64>::autoDispose(QStringLiteral("projectBoardProvider"),
                                                               watchProjectBoard);

const foundation::StreamFamily<QList<TaskStage>, qint64> projectStagesProvider =
    foundation::StreamFamily<QList<TaskStage>, qint64>::autoDispose(QStringLiteral("projectStagesProvider"),
                                                                    watchProjectStages);

const foundation::StreamFamily<std::optional<ProjectOverview>, qint64> projectOverviewProvider =
    foundation::StreamFamily<std::optional<ProjectOverview>, qint64>::autoDispose(
        QStringLiteral("projectOverviewProvider"), watchProjectOverview);

const foundation::StreamProvider<QList<ProjectTreeNode>> projectsTreeProvider =
    foundation::StreamProvider<QList<ProjectTreeNode>>::autoDispose(QStringLiteral("projectsTreeProvider"),
                                                                    watchProjectsTree);

}  // namespace halvoren
