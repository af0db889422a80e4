// TasksHubScreen: the entry of the tasks area: a top bar (title, sync subtitle, refresh), the segmented bar
// Day / Mine / All / Due with an attention dot on Mine, the in-list search, the staleness banner and the
// chosen view. Opening the search or typing shows All, which filters by the query; a segment tapped during
// a search is shown until the query changes; closing the search returns to the segment tapped last.
// Pulling the chosen view down, F5 and the refresh button run the task pull sync, the indicator turning until
// it ends.
//
//   auto* hub = new TasksHubScreen(container, TasksSegment::day, this);
//   hub->setOnTaskSelected([this](qint64 id) { select(id); });   // the two-pane tasks pane
//   hub->setActive(false);                                        // its tab was left: the search closes
//
// Nothing of it is stored; every view stays built while the hub lives. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <optional>

class QStackedWidget;

namespace halvoren {

class AllTasksView;
class DueBucketsView;
class HalvorenSegmentedBar;
class HalvorenTopBar;
class ListSearchController;
class ListSearchRow;
class PullToRefresh;
class MyDayView;
class MyTasksView;
class TaskListPage;
class TasksStalenessBanner;

enum class TasksSegment { day, my, all, deadlines };

class TasksHubScreen : public QWidget {
  Q_OBJECT

 public:
  TasksHubScreen(foundation::ProviderContainer& container, TasksSegment initialSegment,
                 QWidget* parent = nullptr);
  ~TasksHubScreen() override;

  void setActive(bool active);
  void setOnTaskSelected(std::function<void(qint64)> onTaskSelected);
  void setSelectedTaskId(std::optional<qint64> taskId);

  TasksSegment segment() const { return segment_; }
  // All while a search runs (unless a segment was tapped during it), else the chosen segment.
  TasksSegment shownSegment() const;
  void selectSegment(TasksSegment segment);
  ListSearchController* search() const { return search_; }
  TaskListPage* view(TasksSegment segment) const;
  // Runs the task pull sync; completes when it ends.
  QCoro::Task<> refresh();

 private:
  void buildTopBar();
  void watchSources();
  // Opens `location` beside the list in the tasks pane, else over the window.
  static QCoro::Task<> openLocation(foundation::ProviderContainer* container, QPointer<TasksHubScreen> self,
                                    QString location);
  bool searching() const;
  void onSearchChanged();
  void renderSegments();
  void renderShown();

  foundation::ConsumerScope scope_;
  TasksSegment segment_;
  bool pickedWhileSearching_ = false;
  bool lastOpen_ = false;
  QString lastQuery_;
  bool active_ = true;
  int attentionCount_ = 0;

  ListSearchController* search_ = nullptr;
  HalvorenTopBar* topBar_ = nullptr;
  HalvorenSegmentedBar* segments_ = nullptr;
  ListSearchRow* searchRow_ = nullptr;
  TasksStalenessBanner* banner_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  PullToRefresh* pull_ = nullptr;
  MyDayView* day_ = nullptr;
  MyTasksView* mine_ = nullptr;
  AllTasksView* all_ = nullptr;
  DueBucketsView* due_ = nullptr;
};

}  // namespace halvoren
