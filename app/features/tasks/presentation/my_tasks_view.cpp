#include "app/features/tasks/presentation/my_tasks_view.h"

#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<MyTasksTab, 4> kMyTasksTabs = {MyTasksTab::doing, MyTasksTab::delegated,
                                                    MyTasksTab::helping, MyTasksTab::watching};

}  // namespace

MyTasksView::MyTasksView(foundation::ProviderContainer& container, QWidget* parent)
    : TaskListPage(container, parent) {
  setObjectName(u"tasks-my-tasks"_s);
  auto* chipBox = new QWidget(this);
  auto* chipLayout = new QVBoxLayout(chipBox);
  chipLayout->setContentsMargins(16, 0, 16, 8);
  chips_ = new HalvorenSegmentedBar({}, 0, {}, chipBox);
  chips_->setObjectName(u"tasks-my-role-chips"_s);
  chips_->setOnChanged([this](int index) { selectTab(kMyTasksTabs[index]); });
  chipLayout->addWidget(chips_);
  setTopWidget(chipBox);
  for (MyTasksTab tab : kMyTasksTabs) {
    scope().watch(myTasksProvider(tab), [this, tab](const foundation::AsyncValue<QList<Task>>& v) {
      lists_[static_cast<int>(tab)] = v.hasValue() ? *v.value() : QList<Task>();
      if (tab == tab_) render();
    });
  }
  scope().watch(myTasksTabCountsProvider, [this](const foundation::AsyncValue<MyTasksCounts>& v) {
    counts_ = v.hasValue() ? *v.value() : MyTasksCounts();
    renderChips();
  });
  startCommonWatches();
}

void MyTasksView::selectTab(MyTasksTab tab) {
  if (tab == tab_) return;
  tab_ = tab;
  renderChips();
  render();
}

void MyTasksView::renderChips() {
  const TasksScreensStrings s = TasksScreensStrings::of(this);
  const auto chip = [](QString label, int count, QString key) {
    HalvorenSegment segment;
    segment.label = std::move(label);
    segment.badgeCount = count;
    segment.key = std::move(key);
    return segment;
  };
  chips_->setSegments({chip(s.tasksMyTabDoing(), counts_.doing, u"tasks-my-tab-doing"_s),
                       chip(s.tasksMyTabDelegated(), counts_.delegated, u"tasks-my-tab-delegated"_s),
                       chip(s.tasksMyTabHelping(), counts_.helping, u"tasks-my-tab-helping"_s),
                       chip(s.tasksMyTabWatching(), 0, u"tasks-my-tab-watching"_s)});
  chips_->setSelectedIndex(static_cast<int>(tab_));
}

void MyTasksView::render() {
  if (!chips_) return;
  const TasksScreensStrings s = TasksScreensStrings::of(this);
  const QList<Task>& tasks = lists_[static_cast<int>(tab_)];
  if (tasks.isEmpty()) {
    switch (tab_) {
      case MyTasksTab::doing:
        showEmpty(new TasksEmptyState(TaskGlyphs::statusDone, s.tasksMyEmptyDoingTitle(),
                                      s.tasksMyEmptyDoingSubtitle(), std::nullopt, {}));
        break;
      case MyTasksTab::delegated:
        showEmpty(new TasksEmptyState(TaskGlyphs::delegated, s.tasksMyEmptyDelegatedTitle(),
                                      s.tasksMyEmptyDelegatedSubtitle(), s.tasksMyEmptyDelegatedAction(),
                                      [this] { openCreateSheet(); }));
        break;
      case MyTasksTab::helping:
        showEmpty(new TasksEmptyState(TaskGlyphs::helping, s.tasksMyEmptyHelpingTitle(),
                                      s.tasksMyEmptyHelpingSubtitle(), std::nullopt, {}));
        break;
      case MyTasksTab::watching:
        showEmpty(new TasksEmptyState(TaskGlyphs::watching, s.tasksMyEmptyWatchingTitle(),
                                      s.tasksMyEmptyWatchingSubtitle(), std::nullopt, {}));
        break;
    }
    return;
  }
  const std::optional<TaskTrailingSwipe> trailing =
      tab_ == MyTasksTab::watching ? std::nullopt : std::optional(TaskTrailingSwipe::reschedule);
  QList<TaskListItem> items;
  for (const Task& task : tasks) items << TaskListItem::ofRow(rowOf(task, trailing));
  showList(std::move(items));
}

}  // namespace halvoren
