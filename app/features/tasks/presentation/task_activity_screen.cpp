#include "app/features/tasks/presentation/task_activity_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/presentation/task_card_sections.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_subscreens_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kActivityHistoryGlyph = 0xE1A0;
constexpr char32_t kActivityUnavailableGlyph = 0xE4E2;
constexpr int kActivityLoadAheadPx = 200;
constexpr int kActivityColumnWidth = 720;

QWidget* activitySpinner(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 12, 0, 12);
  auto* spinner = new Spinner(box);
  spinner->setFixedSize(24, 24);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  return box;
}

}  // namespace

TaskActivityScreen::TaskActivityScreen(foundation::ProviderContainer& container, qint64 taskId,
                                       QWidget* parent)
    : QWidget(parent), scope_(container, this), taskId_(taskId) {
  setObjectName(u"task-activity"_s);
  foundation::ProviderContainer* c = &container;
  pager_ = std::make_unique<TaskActivityPager>([c, taskId](std::optional<QString> cursor) {
    return c->read(taskScreenWritesProvider)->loadActivity(taskId, cursor);
  });
  pager_->setOnChanged([this] { render(); });

  const TasksCardStrings card = TasksCardStrings::of(this);
  auto* topBar = new HalvorenTopBar(TasksSubscreensStrings::of(this).taskActivityTitle(), this);
  auto* back = new AuthTopBarIconButton(Icons::caretLeft, card.taskCardBack());
  back->setObjectName(u"task-activity-back"_s);
  QPointer<TaskActivityScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(
          BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::taskPath(self->taskId_)),
          kTasksUiArea);
  });
  topBar->setLeading(back);

  stack_ = new QStackedWidget(this);
  empty_ = new TasksEmptyState(kActivityHistoryGlyph, card.taskCardHistoryEmpty(), std::nullopt, std::nullopt,
                               {}, stack_);
  empty_->setObjectName(u"task-activity-empty"_s);
  spinnerPage_ = new QWidget(stack_);
  auto* spinnerLayout = new QVBoxLayout(spinnerPage_);
  spinnerLayout->addStretch(1);
  spinnerLayout->addWidget(activitySpinner(spinnerPage_));
  spinnerLayout->addStretch(1);
  unavailable_ = new TasksEmptyState(kActivityUnavailableGlyph, card.taskCardHistoryUnavailable(),
                                     card.taskCardHistoryEmpty(), std::nullopt, {}, stack_);
  unavailable_->setObjectName(u"task-activity-unavailable"_s);
  buildList();
  // Only loaded entries can be pulled down (F5 too): the history starts over, the indicator waiting for its
  // first page.
  listPull_ = new PullToRefresh(stack_);
  listPull_->setBody(scroll_);
  listPull_->setShortcutScope(this);
  // Called only while the control, and so the screen, is there.
  listPull_->setOnRefresh([this] { return refresh(); });
  stack_->addWidget(empty_);
  stack_->addWidget(spinnerPage_);
  stack_->addWidget(unavailable_);
  stack_->addWidget(listPull_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(stack_, 1);
  render();
}

// The entries in a scrolled column, with the spinner or the failure of the next page under them.
void TaskActivityScreen::buildList() {
  const TasksCardStrings card = TasksCardStrings::of(this);
  scroll_ = new ScrollPageArea(stack_);
  scroll_->setObjectName(u"task-activity-list"_s);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget;
  auto* holderLayout = new QHBoxLayout(holder);
  holderLayout->setContentsMargins(16, 16, 16, 24);
  auto* column = new QWidget(holder);
  column->setMaximumWidth(kActivityColumnWidth);
  holderLayout->addWidget(column);
  rowsLayout_ = new QVBoxLayout(column);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(8);
  footerSpinner_ = activitySpinner(column);
  footerFailed_ =
      new KitLabel(card.taskCardHistoryUnavailable(), TextStyles::footnote, taskLabelTertiary, column);
  footerFailed_->setObjectName(u"task-activity-failed"_s);
  static_cast<KitLabel*>(footerFailed_)->setAlignment(Qt::AlignHCenter);
  rowsLayout_->addWidget(footerSpinner_);
  rowsLayout_->addWidget(footerFailed_);
  rowsLayout_->addStretch(1);
  setScrollPageWidget(scroll_, holder);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setAutoFillBackground(false);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { onScroll(); });
}

TaskActivityScreen::~TaskActivityScreen() {
  // The pager's change callback points here: a page landing later must find nobody to tell.
  pager_->setOnChanged({});
}

void TaskActivityScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

void TaskActivityScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  // The first page is asked for once the screen has been shown.
  QPointer<TaskActivityScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) foundation::spawn(self->loadMore(), kTasksUiArea);
  });
}

QCoro::Task<> TaskActivityScreen::loadMore() {
  // The pager lives as long as this screen; it checks its own lifetime after the request.
  co_await pager_->loadMore();
}

QCoro::Task<> TaskActivityScreen::refresh() {
  pager_->restart();
  co_await pager_->loadMore();
}

void TaskActivityScreen::onScroll() {
  QScrollBar* bar = scroll_->verticalScrollBar();
  if (stack_->currentWidget() != listPull_ || bar->maximum() <= 0) return;
  if (bar->value() >= bar->maximum() - kActivityLoadAheadPx) foundation::spawn(loadMore(), kTasksUiArea);
}

void TaskActivityScreen::render() {
  const QList<api::TaskActivityResponse>& entries = pager_->entries();
  if (entries.isEmpty()) {
    if (card_) {
      card_->hide();
      card_->deleteLater();
      card_ = nullptr;
      shownRows_ = 0;
    }
    stack_->setCurrentWidget(pager_->loading() ? spinnerPage_ : pager_->failed() ? unavailable_ : empty_);
    return;
  }
  if (!card_ || shownRows_ != entries.size()) {
    const TasksCardStrings s = TasksCardStrings::of(this);
    const QString localeName = textsLocaleName(this);
    QList<QWidget*> rows;
    rows.reserve(entries.size());
    for (const api::TaskActivityResponse& entry : entries) {
      QWidget* row = taskActivityRow(s, entry, localeName, nullptr);
      row->setObjectName(u"task-activity-"_s + QString::number(entry.id));
      rows << row;
    }
    auto* card = new HalvorenFormCard(rows);
    if (card_) {
      delete rowsLayout_->replaceWidget(card_, card);
      card_->hide();
      card_->deleteLater();
    } else {
      rowsLayout_->insertWidget(0, card);
    }
    card_ = card;
    shownRows_ = int(entries.size());
  }
  footerSpinner_->setVisible(pager_->loading());
  footerFailed_->setVisible(pager_->failed());
  stack_->setCurrentWidget(listPull_);
}

}  // namespace halvoren
