// TaskListPage: the frame of the hub's task views: an optional top strip (My Day's header, My tasks' role
// chips), then either the task list or the view's empty state. It follows what every task list needs (the
// queue markers, the project names, the task clock) and runs what the rows ask: opening a task (through the
// hub's selection callback when there is one, else on the app router), the row actions through the task
// operations outbox, and the failed-change sheet.
//
//   class MyDayView : public TaskListPage {
//     MyDayView(foundation::ProviderContainer& c, QWidget* parent) : TaskListPage(c, parent) {
//       scope().watch(myDayProvider, [this](const MyDayData& d) { day_ = d; render(); });
//       startCommonWatches();                     // last: it renders at once
//     }
//     void render() override { showList(items(), now()); }
//   };
//
// UI thread only.
#pragma once

#include "app/features/tasks/application/task_ops_marker.h"
#include "app/features/tasks/presentation/task_list_item.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace halvoren {

class TaskListView;

class TaskListPage : public QWidget {
  Q_OBJECT

 public:
  TaskListPage(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~TaskListPage() override;

  // A tapped task calls this instead of opening its card (the two-pane tasks pane).
  void setOnTaskSelected(std::function<void(qint64)> onTaskSelected);
  void setSelectedTaskId(std::optional<qint64> taskId);
  TaskListView* list() const { return list_; }
  // The empty state shown now; none while the list is shown.
  QWidget* emptyState() const { return empty_; }

 protected:
  virtual void render() = 0;

  foundation::ConsumerScope& scope() { return scope_; }
  void startCommonWatches();
  void setTopWidget(QWidget* widget);
  // A widget under the list, shown only while the list (not the empty state) is.
  void setListFooter(QWidget* widget);
  void showList(QList<TaskListItem> items);
  // Takes `empty` (replacing the previous empty state).
  void showEmpty(QWidget* empty);
  TaskRowData rowOf(const Task& task, std::optional<TaskTrailingSwipe> trailing) const;
  foundation::DateTime now() const;
  // The quick create sheet, without initial values.
  void openCreateSheet();
  // Puts the list and its empty state in a pull-to-refresh (with F5 on the page) running `refresh`; for a
  // page that is not inside another one (the hub pulls its views as a whole).
  void wrapInPullToRefresh(std::function<QCoro::Task<>()> refresh);

 private:
  void openTask(const Task& task);
  void runAction(const Task& task, TaskRowAction action);
  void openFailedChange(const Task& task);

  foundation::ConsumerScope scope_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  TaskListView* list_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* top_ = nullptr;
  QWidget* footer_ = nullptr;
  std::function<void(qint64)> onTaskSelected_;
  std::optional<qint64> selectedTaskId_;
  QHash<QString, TaskOpsMarker> markers_;
  QHash<qint64, QString> projectNames_;
  std::optional<foundation::DateTime> clockNow_;
  bool started_ = false;
};

}  // namespace halvoren
