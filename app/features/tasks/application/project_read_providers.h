// The project screens' read models, computed on the device from the local tables:
// - projectBoardProvider(projectId): the board (a column per stage, the project's tasks in board order);
// - projectStagesProvider(projectId): the stages in order;
// - projectOverviewProvider(projectId): the project, its members and the progress of it and every project
//   below it at the task clock's time; none while the project is not in the local tables;
// - projectsTreeProvider: every project of the workspace as a forest, with the progress of each subtree.
//
//   auto board = ref.watch(projectBoardProvider(7));      // AsyncValue<KanbanBoard>
//   auto tree = ref.watch(projectsTreeProvider);          // AsyncValue<QList<ProjectTreeNode>>
//
// Not signed in with a workspace, each gives its empty value once. The board, overview and tree keep the pull
// sync and the realtime listener running, the stage list the sync alone. A value comes once every source has
// given one and again on every change. All auto-dispose. UI thread only.
#pragma once

#include "app/features/tasks/domain/kanban_board.h"
#include "app/features/tasks/domain/project_progress.h"
#include "app/features/tasks/domain/project_tree.h"

#include "foundation/di/family.h"
#include "foundation/di/stream_provider.h"

#include <optional>

namespace halvoren {

foundation::Stream<KanbanBoard> watchProjectBoard(foundation::Ref& ref, const qint64& projectId);
extern const foundation::StreamFamily<KanbanBoard, qint64> projectBoardProvider;

foundation::Stream<QList<TaskStage>> watchProjectStages(foundation::Ref& ref, const qint64& projectId);
extern const foundation::StreamFamily<QList<TaskStage>, qint64> projectStagesProvider;

foundation::Stream<std::optional<ProjectOverview>> watchProjectOverview(foundation::Ref& ref,
                                                                        const qint64& projectId);
extern const foundation::StreamFamily<std::optional<ProjectOverview>, qint64> projectOverviewProvider;

foundation::Stream<QList<ProjectTreeNode>> watchProjectsTree(foundation::Ref& ref);
extern const foundation::StreamProvider<QList<ProjectTreeNode>> projectsTreeProvider;

}  // namespace halvoren
