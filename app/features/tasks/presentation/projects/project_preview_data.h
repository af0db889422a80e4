// Sample data for looking at the project screens without a session: the gallery renders them from it, and
// their tests build the container from it (replacing the writes with a recorder). Every provider the screens
// read is overridden: the project's board, stages and overview, the projects tree, the member directory and
// candidates, the queue markers, the current user, the task clock; the task sync, realtime listener and
// outbox are absent, so nothing is written or sent.
//
//   ProjectPreviewData data = ProjectPreviewData::sample(now);
//   foundation::ProviderContainer container(data.overrides());
//   auto* screen = new ProjectScreen(container, data.projectId, this);
//
// UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/application/task_ops_marker.h"
#include "app/features/tasks/domain/kanban_board.h"
#include "app/features/tasks/domain/project_progress.h"
#include "app/features/tasks/domain/project_tree.h"
#include "app/features/tasks/presentation/projects/project_writes.h"
#include "app/features/tasks/presentation/task_people_pickers.h"

#include "foundation/di/provider_container.h"
#include "foundation/reactive/stream.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>
#include <optional>
#include <vector>

namespace halvoren {

struct ProjectPreviewData {
  foundation::DateTime now;
  qint64 projectId = 0;
  KanbanBoard board;
  // When set, the board (and the stage list) come from these streams instead (a test that changes them).
  std::optional<foundation::Stream<KanbanBoard>> boardStream;
  std::optional<foundation::Stream<QList<TaskStage>>> stagesStream;
  std::optional<ProjectOverview> overview;
  QList<ProjectTreeNode> tree;
  QHash<qint64, PickerPerson> directory;
  QHash<QString, TaskOpsMarker> markers;
  std::optional<qint64> currentUserId;

  // Project 7 "Youth camp" with four stages (the second the default one) and seven cards, one of them
  // overdue, one pending and one failed; a lead and five members; a tree of five projects.
  static ProjectPreviewData sample(const foundation::DateTime& now);
  // The stages of `board` in order.
  QList<TaskStage> stages() const;
  std::vector<foundation::Override> overrides(std::shared_ptr<ProjectWrites> writes = nullptr,
                                              std::shared_ptr<TaskPeoplePickers> pickers = nullptr) const;
};

}  // namespace halvoren
