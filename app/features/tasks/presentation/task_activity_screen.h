// TaskActivityScreen: the full history of one task ("/tasks/:taskId/activity"), read from the server page by
// page: the first page when the screen first shows, the next when the list is scrolled to within 200 px of
// its end, until the history ends. Pulling the entries down or F5 starts over. Nothing is kept once the
// screen goes.
//
//   auto* history = new TaskActivityScreen(container, 42, this);
//
// Keys: "task-activity-list" (the list), "task-activity-" + entry id (its rows), "task-activity-empty",
// "task-activity-unavailable", "task-activity-failed" (under loaded rows). UI thread only.
#pragma once

#include "app/features/tasks/presentation/task_activity_pager.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <memory>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class PullToRefresh;

class TaskActivityScreen : public QWidget {
  Q_OBJECT

 public:
  TaskActivityScreen(foundation::ProviderContainer& container, qint64 taskId, QWidget* parent = nullptr);
  ~TaskActivityScreen() override;

  const TaskActivityPager& pager() const { return *pager_; }
  QScrollArea* list() const { return scroll_; }
  QCoro::Task<> loadMore();
  QCoro::Task<> refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildList();
  void render();
  void onScroll();

  foundation::ConsumerScope scope_;
  qint64 taskId_;
  std::unique_ptr<TaskActivityPager> pager_;
  bool started_ = false;
  int shownRows_ = 0;

  QStackedWidget* stack_ = nullptr;
  QWidget* spinnerPage_ = nullptr;
  QWidget* unavailable_ = nullptr;
  QWidget* empty_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PullToRefresh* listPull_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  QWidget* card_ = nullptr;
  QWidget* footerSpinner_ = nullptr;
  QWidget* footerFailed_ = nullptr;
};

}  // namespace halvoren
