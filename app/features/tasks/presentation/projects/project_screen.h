// ProjectScreen: one task project under three tabs — the overview (progress, people, dates), the flat list
// of its tasks and the kanban board — with a button that creates a task in the project and a menu whose one
// entry opens the stage editor. The tab starts at the overview each time the screen is built.
//
//   auto* screen = new ProjectScreen(container, 7, this);          // "/tasks/projects/7"
//   screen->selectTab(ProjectTab::board);
//
// The title is the project's name ("Project" until it is known, and when it is gone); the add and menu
// buttons and the tab bar show only while the project is stored. The screen writes nothing itself. Keys:
// "project-add-task", "project-edit", "project-tab-overview|list|board", "project-menu-stages",
// "project-unavailable". UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/domain/project_progress.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace halvoren {

class HalvorenTopBar;
class ProjectBoardView;
class ProjectOverviewTab;

enum class ProjectTab { overview, list, board };
QString projectTabName(ProjectTab tab);

class ProjectScreen : public QWidget {
  Q_OBJECT

 public:
  ProjectScreen(foundation::ProviderContainer& container, qint64 projectId, QWidget* parent = nullptr);

  enum class State { loading, unavailable, project };
  State state() const { return state_; }
  ProjectTab tab() const { return tab_; }
  void selectTab(ProjectTab tab);
  QString title() const;
  // The add button's tooltip as shown ("New task", or "Task in this stage" on the board).
  QString addTaskLabel() const;
  HalvorenTopBar* topBar() const { return bar_; }
  ProjectBoardView* board() const { return board_; }

  // The project menu; completes when it has closed (and the stage editor was opened, when chosen).
  QCoro::Task<> openMenu();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void renderBar();
  void addTask();

  foundation::ConsumerScope scope_;
  qint64 projectId_;
  ProjectTab tab_ = ProjectTab::overview;
  State state_ = State::loading;
  std::optional<ProjectOverview> overview_;
  QHash<qint64, PickerPerson> directory_;
  QVBoxLayout* layout_ = nullptr;
  HalvorenTopBar* bar_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* unavailable_ = nullptr;
  ProjectOverviewTab* overviewTab_ = nullptr;
  QWidget* listTab_ = nullptr;
  ProjectBoardView* board_ = nullptr;
};

}  // namespace halvoren
