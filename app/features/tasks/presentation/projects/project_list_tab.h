// ProjectListTab: the second tab of a project: every task of its board in one list, by due time (tasks
// without one last), then local key, as task rows without selection or queue marks; "No tasks in this
// project yet" when there are none. A row with a server id opens its task.
//
//   auto* tab = new ProjectListTab(container, 7, this);
//
// UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtWidgets/QWidget>

#include <optional>

class QStackedLayout;

namespace halvoren {

class TaskListView;
struct Task;

class ProjectListTab : public QWidget {
  Q_OBJECT

 public:
  ProjectListTab(foundation::ProviderContainer& container, qint64 projectId, QWidget* parent = nullptr);
  TaskListView* list() const { return list_; }

 private:
  void open(const Task& task);

  foundation::ConsumerScope scope_;
  std::optional<foundation::DateTime> clockNow_;
  QStackedLayout* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* empty_ = nullptr;
  TaskListView* list_ = nullptr;
};

}  // namespace halvoren
