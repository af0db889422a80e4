// ProjectsView: the workspace's task projects as one indented tree: above it the entry to the serving
// rotations, then a row per visible project (a toggle for one with sub-projects, the name, a progress bar
// and the count line rolled up over the sub-projects, the percentage) and a "New project" button; "No
// projects yet" with the same action when there are none. TaskProjectsScreen puts a top bar over it.
//
//   auto* screen = new TaskProjectsScreen(container, this);       // "/tasks/projects"
//   screen->view()->toggle(7);                                     // collapse or expand project 7
//
// Which projects are collapsed lives only as long as the view. Pulling the tree down or F5 runs the task
// sync, the indicator waiting for it. Keys: "projects-duty-entry", "projects-tree-list",
// "projects-new-button", "project-row-<id>", "project-toggle-<id>", "tasks-projects-back-button". UI thread only.
#pragma once

#include "app/features/tasks/domain/project_tree.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace halvoren {

class ProjectsView : public QWidget {
  Q_OBJECT

 public:
  explicit ProjectsView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void toggle(qint64 projectId);
  const QSet<qint64>& collapsed() const { return collapsed_; }
  // The ids of the rows shown, in order.
  QList<qint64> shownProjectIds() const;
  void openCreate();
  void refresh();

 private:
  QWidget* buildDutyEntry();
  QScrollArea* buildTree(QWidget* content);
  void render();

  foundation::ConsumerScope scope_;
  std::optional<QList<ProjectTreeNode>> tree_;
  QSet<qint64> collapsed_;
  QList<qint64> shown_;
  QStackedLayout* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QList<QWidget*> rowWidgets_;
};

class TaskProjectsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit TaskProjectsScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ProjectsView* view() const { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  foundation::ProviderContainer* container_;
  ProjectsView* view_;
};

}  // namespace halvoren
