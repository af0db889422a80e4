#include "app/features/tasks/presentation/task_list_page.h"

#include "app/core/navigation/app_router.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_failed_op_sheet.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

TaskListPage::TaskListPage(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  body_ = new QWidget(this);
  stack_ = new QStackedLayout(body_);
  list_ = new TaskListView(body_);
  stack_->addWidget(list_);
  layout_->addWidget(body_, 1);
  connect(list_, &TaskListView::taskOpened, this, &TaskListPage::openTask);
  connect(list_, &TaskListView::actionRequested, this, &TaskListPage::runAction);
  connect(list_, &TaskListView::failedMarkerClicked, this, &TaskListPage::openFailedChange);
}

TaskListPage::~TaskListPage() = default;

void TaskListPage::wrapInPullToRefresh(std::function<QCoro::Task<>()> refresh) {
  auto* pull = new PullToRefresh(this);
  delete layout_->replaceWidget(body_, pull);
  pull->setBody(body_);
  pull->setShortcutScope(this);
  pull->setOnRefresh(std::move(refresh));
}

void TaskListPage::startCommonWatches() {
  scope_.watch(taskOpsMarkersProvider,
               [this](const foundation::AsyncValue<QHash<QString, TaskOpsMarker>>& v) {
                 markers_ = v.hasValue() ? *v.value() : QHash<QString, TaskOpsMarker>();
                 if (started_) render();
               });
  scope_.watch(taskProjectNamesProvider, [this](const foundation::AsyncValue<QHash<qint64, QString>>& v) {
    projectNames_ = v.hasValue() ? *v.value() : QHash<qint64, QString>();
    if (started_) render();
  });
  scope_.watch(taskClockProvider, [this](const foundation::AsyncValue<foundation::DateTime>& v) {
    clockNow_ = v.hasValue() ? std::optional(*v.value()) : std::nullopt;
    if (started_) render();
  });
  started_ = true;
  render();
}

void TaskListPage::setOnTaskSelected(std::function<void(qint64)> onTaskSelected) {
  onTaskSelected_ = std::move(onTaskSelected);
}

void TaskListPage::setSelectedTaskId(std::optional<qint64> taskId) {
  if (selectedTaskId_ == taskId) return;
  selectedTaskId_ = taskId;
  if (started_) render();
}

void TaskListPage::setTopWidget(QWidget* widget) {
  if (top_) top_->deleteLater();
  top_ = widget;
  if (top_) layout_->insertWidget(0, top_);
}

void TaskListPage::setListFooter(QWidget* widget) {
  if (footer_) footer_->deleteLater();
  footer_ = widget;
  if (footer_) {
    layout_->addWidget(footer_);
    footer_->setVisible(stack_->currentWidget() == list_ && !empty_);
  }
}

void TaskListPage::showList(QList<TaskListItem> items) {
  list_->setItems(std::move(items), now());
  if (footer_) footer_->show();
  if (empty_) {
    stack_->removeWidget(empty_);
    empty_->deleteLater();
    empty_ = nullptr;
  }
  stack_->setCurrentWidget(list_);
}

void TaskListPage::showEmpty(QWidget* empty) {
  list_->setItems({}, now());
  if (footer_) footer_->hide();
  if (empty_) {
    stack_->removeWidget(empty_);
    empty_->deleteLater();
  }
  empty_ = empty;
  stack_->addWidget(empty_);
  stack_->setCurrentWidget(empty_);
}

TaskRowData TaskListPage::rowOf(const Task& task, std::optional<TaskTrailingSwipe> trailing) const {
  return taskRowDataOf(task, markers_, projectNames_, selectedTaskId_, trailing);
}

foundation::DateTime TaskListPage::now() const {
  if (clockNow_) return *clockNow_;
  return scope_.read(foundation::clockProvider)->now();
}

void TaskListPage::openCreateSheet() {
  foundation::spawn(showTaskCreateSheet(QPointer<QWidget>(this), &scope_.container(), TaskCreateSheetArgs{}),
                    kTasksUiArea);
}

void TaskListPage::openTask(const Task& task) {
  if (!task.serverId) return;
  if (onTaskSelected_) {
    onTaskSelected_(*task.serverId);
    return;
  }
  try {
    auto router = scope_.read(appRouterProvider);
    if (router) foundation::spawn(router->push(u"/tasks/"_s + QString::number(*task.serverId)), kTasksUiArea);
  } catch (const std::exception& e) {
    foundation::debugPrint(kTasksUiArea + u" no router: "_s + QString::fromUtf8(e.what()));
  }
}

void TaskListPage::runAction(const Task& task, TaskRowAction action) {
  foundation::spawn(
      runTaskRowAction(QPointer<QWidget>(this), scope_.read(taskOpsOutboxProvider), task, action, now()),
      kTasksUiArea);
}

void TaskListPage::openFailedChange(const Task& task) {
  const auto marker = markers_.constFind(task.localKey);
  if (marker == markers_.cend() || !marker->failedOpId) return;
  foundation::spawn(
      showTaskFailedOpSheet(QPointer<QWidget>(this), scope_.read(taskOpsOutboxProvider), *marker),
      kTasksUiArea);
}

}  // namespace halvoren
