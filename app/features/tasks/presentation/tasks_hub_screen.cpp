#include "app/features/tasks/presentation/tasks_hub_screen.h"

#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/presentation/all_tasks_view.h"
#include "app/features/tasks/presentation/due_buckets_view.h"
#include "app/features/tasks/presentation/my_day_view.h"
#include "app/features/tasks/presentation/my_tasks_view.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_screens_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kTasksListKey = u"tasks"_s;

}  // namespace

QCoro::Task<> TasksHubScreen::openLocation(foundation::ProviderContainer* container,
                                           QPointer<TasksHubScreen> self, QString location) {
  if (!self) co_return;
  co_await adaptivePush(*container, self, location);
}

TasksHubScreen::TasksHubScreen(foundation::ProviderContainer& container, TasksSegment initialSegment,
                               QWidget* parent)
    : QWidget(parent), scope_(container, this), segment_(initialSegment) {
  setObjectName(u"tasks-hub"_s);
  const TasksScreensStrings s = TasksScreensStrings::of(this);
  search_ = new ListSearchController(this);
  buildTopBar();
  QPointer<TasksHubScreen> self(this);
  segments_ = new HalvorenSegmentedBar({}, 0, {}, this);
  segments_->setObjectName(u"tasks-segment-bar"_s);
  segments_->setOnChanged([this](int index) {
    segment_ = static_cast<TasksSegment>(index);
    pickedWhileSearching_ = searching();
    renderShown();
  });

  auto* searchBar =
      new ListSearchTopBar(search_, s.tasksHubSearchHint(), s.tasksActionCancel(), topBar_, this);
  searchRow_ = new ListSearchRow(search_, s.tasksHubSearchHint(), this);
  banner_ = new TasksStalenessBanner(this);

  stack_ = new QStackedWidget(this);
  day_ = new MyDayView(container, stack_);
  mine_ = new MyTasksView(container, stack_);
  all_ = new AllTasksView(container, stack_);
  due_ = new DueBucketsView(container, stack_);
  for (QWidget* view : std::initializer_list<QWidget*>{day_, mine_, all_, due_}) stack_->addWidget(view);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(searchBar);
  auto* segmentsBox = new QWidget(this);
  auto* segmentsLayout = new QVBoxLayout(segmentsBox);
  segmentsLayout->setContentsMargins(16, 4, 16, 8);
  segmentsLayout->addWidget(segments_);
  layout->addWidget(segmentsBox);
  auto* searchRowBox = new QWidget(this);
  auto* searchRowLayout = new QVBoxLayout(searchRowBox);
  searchRowLayout->setContentsMargins(16, 0, 16, 8);
  searchRowLayout->addWidget(searchRow_);
  layout->addWidget(searchRowBox);
  layout->addWidget(banner_);
  pull_ = new PullToRefresh(this);
  pull_->setBody(stack_);
  pull_->setShortcutScope(this);
  foundation::ProviderContainer* c = &scope_.container();
  pull_->setOnRefresh([c] { return refreshTasksSync(c); });
  layout->addWidget(pull_, 1);
  connect(search_, &ListSearchController::changed, this, &TasksHubScreen::onSearchChanged);
  // Opening the search brings the All list to its top.
  search_->setScrollController(all_->list()->listView());
  watchSources();
  renderSegments();
  renderShown();
}

void TasksHubScreen::watchSources() {
  scope_.watch(listSyncStatusProvider(kTasksListKey),
               [this](const SyncStatus& status) { topBar_->setSubtitle(offlineSubtitle(this, status)); });
  scope_.watch(tasksAttentionCountProvider, [this](const foundation::AsyncValue<int>& count) {
    attentionCount_ = count.hasValue() ? *count.value() : 0;
    renderSegments();
  });
  scope_.watch(tasksSyncStaleProvider, [this](const foundation::AsyncValue<bool>& stale) {
    banner_->setStale(stale.hasValue() && *stale.value());
  });
  // The task screens keep the pull sync and the realtime listener of the session running.
  scope_.watch(tasksSyncServiceProvider, [](const std::shared_ptr<TasksSyncService>&) {});
  scope_.watch(tasksRealtimeProvider, [](const std::shared_ptr<TasksRealtime>&) {});
}

void TasksHubScreen::buildTopBar() {
  const TasksScreensStrings s = TasksScreensStrings::of(this);
  topBar_ = new HalvorenTopBar(s.tasksHubTitle());
  auto* calendar = new AuthTopBarIconButton(TaskGlyphs::calendar, s.tasksHubCalendar());
  calendar->setObjectName(u"tasks-calendar-button"_s);
  QPointer<TasksHubScreen> hub(this);
  calendar->setOnTap([hub] {
    if (hub)
      foundation::spawn(openLocation(&hub->scope_.container(), hub, u"/tasks/calendar"_s), kTasksUiArea);
  });
  topBar_->setLeading(calendar);
  auto* trailing = new QWidget;
  auto* trailingLayout = new QHBoxLayout(trailing);
  trailingLayout->setContentsMargins(0, 0, 0, 0);
  trailingLayout->setSpacing(4);
  auto* refreshButton = new AuthTopBarIconButton(TaskGlyphs::refresh, s.tasksHubRefresh(), trailing);
  refreshButton->setObjectName(u"tasks-refresh-button"_s);
  QPointer<TasksHubScreen> self(this);
  refreshButton->setOnTap([self] {
    if (self && self->pull_) self->pull_->refresh();
  });
  auto* projects = new AuthTopBarIconButton(TaskGlyphs::projects, s.tasksHubProjects(), trailing);
  projects->setObjectName(u"tasks-projects-button"_s);
  auto* quickAdd = new AuthTopBarIconButton(TaskGlyphs::plus, s.tasksHubNewTask(), trailing);
  quickAdd->setObjectName(u"tasks-quick-add-button"_s);
  quickAdd->setOnTap([self] {
    if (self) {
      foundation::spawn(showTaskCreateSheet(QPointer<QWidget>(self.data()), &self->scope_.container(), {}),
                        kTasksUiArea);
    }
  });
  trailingLayout->addWidget(refreshButton);
  trailingLayout->addWidget(projects);
  trailingLayout->addWidget(quickAdd);
  topBar_->setTrailing(trailing);
}

TasksHubScreen::~TasksHubScreen() = default;

bool TasksHubScreen::searching() const { return search_->isActive() || !search_->query().isEmpty(); }

TasksSegment TasksHubScreen::shownSegment() const {
  return searching() && !pickedWhileSearching_ ? TasksSegment::all : segment_;
}

void TasksHubScreen::selectSegment(TasksSegment segment) {
  segment_ = segment;
  pickedWhileSearching_ = searching();
  renderShown();
}

TaskListPage* TasksHubScreen::view(TasksSegment segment) const {
  switch (segment) {
    case TasksSegment::day:
      return day_;
    case TasksSegment::my:
      return mine_;
    case TasksSegment::all:
      return all_;
    case TasksSegment::deadlines:
      return due_;
  }
  return nullptr;
}

void TasksHubScreen::setActive(bool active) {
  const bool leaving = active_ && !active;
  active_ = active;
  if (leaving) search_->cancel();
}

void TasksHubScreen::setOnTaskSelected(std::function<void(qint64)> onTaskSelected) {
  for (TasksSegment segment :
       {TasksSegment::day, TasksSegment::my, TasksSegment::all, TasksSegment::deadlines})
    view(segment)->setOnTaskSelected(onTaskSelected);
}

void TasksHubScreen::setSelectedTaskId(std::optional<qint64> taskId) {
  for (TasksSegment segment :
       {TasksSegment::day, TasksSegment::my, TasksSegment::all, TasksSegment::deadlines})
    view(segment)->setSelectedTaskId(taskId);
}

QCoro::Task<> TasksHubScreen::refresh() { co_await refreshTasksSync(&scope_.container()); }

void TasksHubScreen::onSearchChanged() {
  if (search_->isActive() != lastOpen_ || search_->query() != lastQuery_) {
    lastOpen_ = search_->isActive();
    lastQuery_ = search_->query();
    pickedWhileSearching_ = false;
  }
  all_->setQuery(search_->query());
  renderShown();
}

void TasksHubScreen::renderSegments() {
  const TasksScreensStrings s = TasksScreensStrings::of(this);
  const auto segment = [](QString label, QString key) {
    HalvorenSegment seg;
    seg.label = std::move(label);
    seg.key = std::move(key);
    return seg;
  };
  HalvorenSegment mine = segment(s.tasksSegmentMine(), u"tasks-segment-my"_s);
  mine.showDot = attentionCount_ > 0;
  mine.dotKey = u"tasks-my-attention-dot"_s;
  mine.dotSaid = s.tasksSegmentMineAttention();
  segments_->setSegments({segment(s.tasksSegmentDay(), u"tasks-segment-day"_s), mine,
                          segment(s.tasksSegmentAll(), u"tasks-segment-all"_s),
                          segment(s.tasksSegmentDue(), u"tasks-segment-deadlines"_s)});
  segments_->setSelectedIndex(static_cast<int>(shownSegment()));
  // A reader hears which of the lists it is in (the screen and the segment), not only "list".
  const std::pair<TaskListPage*, QString> named[] = {{day_, s.tasksSegmentDay()},
                                                     {mine_, s.tasksSegmentMine()},
                                                     {all_, s.tasksSegmentAll()},
                                                     {due_, s.tasksSegmentDue()}};
  for (const auto& [page, label] : named)
    page->list()->listView()->setAccessibleName(s.tasksHubTitle() + u", "_s + label);
}

void TasksHubScreen::renderShown() {
  const TasksSegment shown = shownSegment();
  segments_->setSelectedIndex(static_cast<int>(shown));
  stack_->setCurrentWidget(view(shown));
  searchRow_->parentWidget()->setVisible(!search_->isActive());
}

}  // namespace halvoren
