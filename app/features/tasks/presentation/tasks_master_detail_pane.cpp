#include "app/features/tasks/presentation/tasks_master_detail_pane.h"

#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/features/tasks/presentation/tasks_hub_screen.h"
#include "app/l10n/tasks_screens_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTasksMasterWidth = 360;

}  // namespace

TasksMasterDetailPane::TasksMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"tasks-pane"_s);
  hub_ = new TasksHubScreen(container, TasksSegment::day);
  hub_->setObjectName(u"tasks-pane-list"_s);
  auto* empty =
      new EmptyDetailPane(TaskGlyphs::allTasks, TasksScreensStrings::of(this).tasksPaneSelectTask());
  empty->setObjectName(u"tasks-pane-empty"_s);
  panes_ = new AdaptiveTwoPane(hub_, empty, this);
  panes_->setMasterWidth(kTasksMasterWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panes_);
}

void TasksMasterDetailPane::applyInputs(const HomePaneInputs& inputs) { hub_->setActive(inputs.active); }

void registerTasksHomePane(HomePaneRegistry& registry) {
  registry.add(HomePaneKey::ofModule(ModuleId::tasks),
               [](foundation::ProviderContainer& container, HomePaneHost&) -> QWidget* {
                 return new TasksMasterDetailPane(container);
               });
}

}  // namespace halvoren
