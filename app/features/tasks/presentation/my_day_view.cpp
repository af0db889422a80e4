#include "app/features/tasks/presentation/my_day_view.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/task_count_texts.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/texts_locale.h"

#include <QtCore/QLocale>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

MyDayView::MyDayView(foundation::ProviderContainer& container, QWidget* parent)
    : TaskListPage(container, parent) {
  setObjectName(u"tasks-my-day"_s);
  header_ = new QWidget(this);
  header_->setObjectName(u"tasks-my-day-header"_s);
  auto* layout = new QVBoxLayout(header_);
  layout->setContentsMargins(16, 12, 16, 8);
  layout->setSpacing(2);
  title_ = new KitLabel(
      {}, TextStyles::title, [](const QWidget* w) { return colors(w).textPrimary; }, header_);
  summary_ = new KitLabel(
      {}, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, header_);
  summary_->setObjectName(u"tasks-my-day-summary"_s);
  layout->addWidget(title_);
  layout->addWidget(summary_);
  setTopWidget(header_);
  // Under the list; the empty state has its own button.
  auto* footer = new QWidget(this);
  auto* footerLayout = new QVBoxLayout(footer);
  footerLayout->setContentsMargins(16, 16, 16, 16);
  create_ = new PrimaryButton(TasksScreensStrings::of(this).tasksMyDayCreate(), footer);
  create_->setObjectName(u"tasks-my-day-create"_s);
  create_->setOnPressed([this] { openCreateSheet(); });
  footerLayout->addWidget(create_);
  setListFooter(footer);
  scope().watch(myDayProvider, [this](const MyDayData& day) {
    day_ = day;
    render();
  });
  startCommonWatches();
}

QString MyDayView::dayTitle(const foundation::DateTime& now, const QString& localeName) {
  // A fixed pattern (weekday, day, month name), not a skeleton: the day stands before the month in both
  // languages.
  const QString text = QLocale(localeName).toString(now.toLocal().date(), u"dddd, d MMMM"_s);
  return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

void MyDayView::render() {
  if (!title_) return;  // watches fire while the constructor still runs
  const TasksScreensStrings strings = TasksScreensStrings::of(this);
  const int total = int(day_.overdue.size() + day_.today.size());
  header_->setVisible(total > 0);
  if (total == 0) {
    showEmpty(new TasksEmptyState(TaskGlyphs::sun, strings.tasksMyDayEmptyTitle(),
                                  strings.tasksMyDayEmptySubtitle(), strings.tasksMyDayCreate(),
                                  [this] { openCreateSheet(); }));
    return;
  }
  create_->setLabel(strings.tasksMyDayCreate());
  title_->setText(dayTitle(now(), textsLocaleName(this)));
  summary_->setText(taskDaySummary(TasksStrings::of(this), strings, total, int(day_.overdue.size())));
  QList<TaskListItem> items;
  if (!day_.overdue.isEmpty()) {
    items << TaskListItem::section(u"overdue"_s, strings.tasksMyDayOverdue(), true);
    for (const Task& task : std::as_const(day_.overdue))
      items << TaskListItem::ofRow(rowOf(task, TaskTrailingSwipe::moveTomorrow));
  }
  if (!day_.today.isEmpty()) {
    items << TaskListItem::section(u"today"_s, strings.tasksMyDayToday(), false);
    for (const Task& task : std::as_const(day_.today))
      items << TaskListItem::ofRow(rowOf(task, TaskTrailingSwipe::moveTomorrow));
  }
  showList(std::move(items));
}

}  // namespace halvoren
