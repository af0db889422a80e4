#include "app/features/tasks/presentation/tasks_master_detail_pane.h"

#include "app/core/navigation/panes/master_detail_frame.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/features/tasks/presentation/task_card_screen.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/tasks_hub_screen.h"
#include "app/l10n/tasks_screens_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTasksPaneMasterWidth = 360;
constexpr int kTasksPaneNewTaskMaxWidth = 480;
constexpr char32_t kTasksPaneSelectGlyph = 0xEADC;
const QString kTasksPaneCreateLocation = u"/tasks/create"_s;

}  // namespace

TasksMasterDetailPane::TasksMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(&container) {
  setObjectName(u"tasks-pane"_s);
  // Made inside this pane so that they read its language from the start; the layouts re-parent them.
  hub_ = new TasksHubScreen(container, TasksSegment::day, this);
  hub_->setObjectName(u"tasks-pane-list"_s);
  frame_.build(this, hub_, paneFrameOptions(this, u"tasks-pane"_s, kTasksPaneMasterWidth, active_));
  rebuildDetail();
  applyLayout();
  handover_ = new PaneWidthHandover(
      container, this,
      paneWidthHandoverHooks(this, &TasksMasterDetailPane::openItemPage, &TasksMasterDetailPane::adoptPage,
                             &TasksMasterDetailPane::clear));
  handover_->setActive(active_);
}

std::optional<PaneItemPage> TasksMasterDetailPane::openItemPage() const {
  // The page a narrow window's row opens.
  if (!selected_ || composing_) return std::nullopt;
  return PaneItemPage{u"/tasks/"_s + QString::number(*selected_), {}};
}

bool TasksMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  bool ok = false;
  const qint64 id = page.pathParameters.value(u"taskId"_s).toLongLong(&ok);
  if (!ok || page.path != u"/tasks/"_s + QString::number(id)) return false;
  select(id);
  return true;
}

TasksMasterDetailPane::~TasksMasterDetailPane() = default;

void TasksMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  active_ = inputs.active;
  handover_->setActive(active_);
  frame_.back()->setActive(active_);
  hub_->setActive(inputs.active);
}

void TasksMasterDetailPane::select(qint64 taskId) {
  if (selected_ == taskId && !composing_) return;
  selected_ = taskId;
  composing_ = false;
  rebuildDetail();
}

void TasksMasterDetailPane::compose() {
  // Until the editor can sit in the pane, a new task is made in the quick create sheet.
  QWidget* editor = buildPaneRoute(*container_->read(paneRoutesProvider), kTasksPaneCreateLocation, {});
  if (!editor) {
    foundation::spawn(showTaskCreateSheet(QPointer<QWidget>(this), container_, TaskCreateSheetArgs{}),
                      kTasksUiArea);
    return;
  }
  editor->setObjectName(u"task-editor-pane-create"_s);
  composing_ = true;
  selected_.reset();
  rebuildDetail(editor);
}

void TasksMasterDetailPane::clear() {
  selected_.reset();
  composing_ = false;
  collapsed_ = false;
  rebuildDetail();
  if (onCollapsedChanged_) onCollapsedChanged_(false);
}

void TasksMasterDetailPane::toggleCollapsed() {
  collapsed_ = !collapsed_;
  frame_.panes()->setCollapsed(collapsed_);
  if (onCollapsedChanged_) onCollapsedChanged_(collapsed_);
}

void TasksMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void TasksMasterDetailPane::applyLayout() {
  const bool twoPane = isTwoPaneLayout(this);
  if (twoPane_ == twoPane) return;
  twoPane_ = twoPane;
  if (twoPane) {
    QPointer<TasksMasterDetailPane> self(this);
    hub_->setOnTaskSelected([self](qint64 id) {
      if (self) self->select(id);
    });
    hub_->setSelectedTaskId(selected_);
  } else {
    // A tapped row opens the task on the app's navigator.
    hub_->setOnTaskSelected({});
    hub_->setSelectedTaskId(std::nullopt);
  }
}

QWidget* TasksMasterDetailPane::buildRoot() {
  if (selected_) {
    auto* card = new TaskCardScreen(*container_, *selected_, frame_.detail());
    card->setObjectName(u"task-card-"_s + QString::number(*selected_));
    return card;
  }
  const TasksScreensStrings s = TasksScreensStrings::of(this);
  auto* newTask = new PrimaryButton(s.tasksHubNewTask(), frame_.detail());
  newTask->setObjectName(u"tasks-pane-new-task"_s);
  newTask->setMaximumWidth(kTasksPaneNewTaskMaxWidth);
  QPointer<TasksMasterDetailPane> self(this);
  newTask->setOnPressed([self] {
    if (self) self->compose();
  });
  auto* empty = new EmptyDetailPane(kTasksPaneSelectGlyph, s.tasksPaneSelectTask(), newTask, frame_.detail());
  empty->setObjectName(u"tasks-pane-empty"_s);
  return empty;
}

void TasksMasterDetailPane::rebuildDetail(QWidget* root) {
  // A new host for every root: the pages pushed over the old root leave with it.
  if (!root) root = buildRoot();
  const bool detail = hasDetail();
  QPointer<TasksMasterDetailPane> self(this);
  std::function<void()> onCloseRoot;
  if (detail) {
    onCloseRoot = [self] {
      if (self) self->clear();
    };
  }
  frame_.showDetail({.root = root,
                     .onCloseRoot = onCloseRoot,
                     .elevateRoot = false,
                     .name = composing_  ? u"tasks-pane-create"_s
                             : selected_ ? u"tasks-pane-"_s + QString::number(*selected_)
                                         : u"tasks-pane-empty-host"_s},
                    detail);
  frame_.panes()->setCollapsible(detail);
  frame_.panes()->setCollapsed(collapsed_);
  if (twoPane_.value_or(false)) hub_->setSelectedTaskId(selected_);
}

void registerTasksHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<TasksMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::tasks));
}

}  // namespace halvoren
