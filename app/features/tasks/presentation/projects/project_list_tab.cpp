#include "app/features/tasks/presentation/projects/project_list_tab.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/tasks/application/project_read_providers.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/presentation/projects/board_moves.h"
#include "app/features/tasks/presentation/projects/project_glyphs.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_projects_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

ProjectListTab::ProjectListTab(foundation::ProviderContainer& container, qint64 projectId, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"project-list"_s);
  stack_ = new QStackedLayout(this);
  loading_ = new QWidget(this);
  auto* spinner = new Spinner(loading_);
  spinner->setFixedSize(28, 28);
  auto* loadingLayout = new QVBoxLayout(loading_);
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
  loadingLayout->addStretch(1);
  empty_ = new TasksEmptyState(ProjectGlyphs::project, TasksProjectsStrings::of(this).tasksProjectListEmpty(),
                               std::nullopt, std::nullopt, {}, this);
  empty_->setObjectName(u"project-list-empty"_s);
  list_ = new TaskListView(this);
  list_->setObjectName(u"project-task-list"_s);
  stack_->addWidget(loading_);
  stack_->addWidget(empty_);
  stack_->addWidget(list_);
  connect(list_, &TaskListView::taskOpened, this, [this](const Task& task) { open(task); });

  scope_.watch(taskClockProvider, [this](const foundation::AsyncValue<foundation::DateTime>& v) {
    clockNow_ = v.hasValue() ? std::optional(*v.value()) : std::nullopt;
  });
  scope_.watch(projectBoardProvider(projectId), [this](const foundation::AsyncValue<KanbanBoard>& v) {
    if (!v.hasValue()) return;
    const QList<Task> tasks = projectListTasks(*v.value());
    if (tasks.isEmpty()) {
      stack_->setCurrentWidget(empty_);
      return;
    }
    QList<TaskListItem> items;
    for (const Task& task : tasks) items << TaskListItem::ofRow(TaskRowData{.task = task});
    const foundation::DateTime now = clockNow_ ? *clockNow_ : scope_.read(foundation::clockProvider)->now();
    list_->setItems(std::move(items), now);
    stack_->setCurrentWidget(list_);
  });
}

void ProjectListTab::open(const Task& task) {
  if (!task.serverId) return;
  foundation::spawn(adaptivePush(scope_.container(), this, AppRoutes::taskPath(*task.serverId)),
                    kTasksUiArea);
}

}  // namespace halvoren
