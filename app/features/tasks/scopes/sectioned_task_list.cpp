#include "app/features/tasks/scopes/sectioned_task_list.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_scopes_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSectionedNoteIcon = 14;

}  // namespace

SectionedTaskList::SectionedTaskList(foundation::ProviderContainer& container, SectionedTaskListConfig config,
                                     QWidget* parent)
    : TaskListPage(container, parent), config_(std::move(config)) {
  setObjectName(u"sectioned-task-list"_s);
  auto* top = new QWidget(this);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->setSpacing(0);
  banner_ = new TasksStalenessBanner(top);
  topLayout->addWidget(banner_);
  if (config_.headerNote) {
    auto* note = new TaskCardLine(TaskGlyphs::confidential, *config_.headerNote, taskLabelTertiary, top);
    note->setIcon(TaskGlyphs::confidential, kSectionedNoteIcon, taskLabelTertiary);
    note->setTextStyle(TextStyles::footnote, taskLabelTertiary);
    note->setMaxLines(0);
    note->setObjectName(u"sectioned-task-list-note"_s);
    auto* holder = new QWidget(top);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 4, 16, 4);
    holderLayout->addWidget(note);
    topLayout->addWidget(holder);
    note_ = holder;
  }
  setTopWidget(top);

  QPointer<SectionedTaskList> self(this);
  setOnTaskSelected([self](qint64 taskId) {
    if (self)
      foundation::spawn(openTaskCard(&self->scope().container(), QPointer<QWidget>(self.data()), taskId),
                        kTasksUiArea);
  });
  connect(list(), &TaskListView::sectionToggled, this, [this](const QString& id) {
    if (id == doneSectionId) toggleDone();
  });
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  f5->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f5, &QShortcut::activated, this, [self] {
    if (self) foundation::spawn(self->refresh(), kTasksUiArea);
  });
  scope().watch(tasksSyncStaleProvider, [this](const foundation::AsyncValue<bool>& stale) {
    banner_->setStale(stale.hasValue() && *stale.value());
  });
  // The list keeps the pull sync and the realtime listener of the session running while it is shown.
  scope().watch(tasksSyncServiceProvider, [](const std::shared_ptr<TasksSyncService>&) {});
  scope().watch(tasksRealtimeProvider, [](const std::shared_ptr<TasksRealtime>&) {});
  built_ = true;
  startCommonWatches();
}

void SectionedTaskList::setTasks(const foundation::AsyncValue<QList<Task>>& tasks) {
  split_ = ScopeTaskSplit::fromTasks(tasks.hasValue() ? *tasks.value() : QList<Task>{});
  render();
}

void SectionedTaskList::setConfig(SectionedTaskListConfig config) {
  config.headerNote = config_.headerNote;
  config_ = std::move(config);
  render();
}

void SectionedTaskList::toggleDone() {
  doneCollapsed_ = !doneCollapsed_;
  render();
}

QCoro::Task<> SectionedTaskList::refresh() {
  std::shared_ptr<TasksSyncService> sync = scope().read(tasksSyncServiceProvider);
  if (sync) co_await sync->refresh();
}

QCoro::Task<> SectionedTaskList::openTaskCard(foundation::ProviderContainer* container,
                                              QPointer<QWidget> context, qint64 taskId) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, AppRoutes::taskPath(taskId));
}

void SectionedTaskList::render() {
  if (!built_) return;
  if (note_) note_->setVisible(!split_.isEmpty());
  if (split_.isEmpty()) {
    const bool withAction = config_.emptyActionLabel && config_.onEmptyAction;
    showEmpty(new TasksEmptyState(config_.emptyIcon, config_.emptyTitle, config_.emptySubtitle,
                                  withAction ? config_.emptyActionLabel : std::nullopt,
                                  withAction ? config_.onEmptyAction : std::function<void()>{}));
    return;
  }
  QList<TaskListItem> items;
  for (const Task& task : split_.open)
    items << TaskListItem::ofRow(rowOf(task, TaskTrailingSwipe::reschedule));
  if (!split_.done.isEmpty()) {
    items << TaskListItem::section(doneSectionId,
                                   TasksScopesStrings::of(this).tasksScopeDoneHeader(int(split_.done.size())),
                                   /*warning=*/false, doneCollapsed_);
    if (!doneCollapsed_) {
      for (const Task& task : split_.done)
        items << TaskListItem::ofRow(rowOf(task, TaskTrailingSwipe::reschedule));
    }
  }
  showList(std::move(items));
}

}  // namespace halvoren
