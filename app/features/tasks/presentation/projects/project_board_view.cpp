#include "app/features/tasks/presentation/projects/project_board_view.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/tasks/application/project_read_providers.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/presentation/projects/board_move_sheet.h"
#include "app/features/tasks/presentation/projects/board_moves.h"
#include "app/features/tasks/presentation/projects/board_stage_column.h"
#include "app/features/tasks/presentation/projects/glyph_view.h"
#include "app/features/tasks/presentation/projects/kanban_card.h"
#include "app/features/tasks/presentation/projects/project_glyphs.h"
#include "app/features/tasks/presentation/projects/project_writes.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/l10n/received_text.h"
#include "app/l10n/tasks_projects_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kColumnWidth = 300;
constexpr int kFeedbackWidth = 276;

// The narrow board's page dots; a click on a dot shows its page.
class BoardDots : public QWidget {
 public:
  BoardDots(std::function<void(int)> onPick, QWidget* parent) : QWidget(parent), onPick_(std::move(onPick)) {
    setObjectName(u"kanban-dots"_s);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  void set(int count, int current) {
    count_ = count;
    current_ = current;
    setFixedSize(std::max(0, count_ * 14 - 6), 12);
    update();
  }
  int count() const { return count_; }
  int current() const { return current_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count_; ++i) {
      p.setBrush(i == current_ ? colors(this).accent : kitColors(this).fillPrimary);
      p.drawEllipse(QRectF(i * 14, 2, 8, 8));
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const int index = static_cast<int>(event->position().x()) / 14;
    if (index >= 0 && index < count_ && onPick_) onPick_(index);
  }

 private:
  std::function<void(int)> onPick_;
  int count_ = 0;
  int current_ = 0;
};

QScrollArea* plainScroll(QWidget* parent) {
  auto* scroll = new ScrollPageArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

}  // namespace

ProjectBoardView::ProjectBoardView(foundation::ProviderContainer& container, qint64 projectId,
                                   QString projectName, QWidget* parent)
    : QWidget(parent), scope_(container, this), projectId_(projectId), projectName_(std::move(projectName)) {
  setObjectName(u"project-board"_s);
  setFocusPolicy(Qt::StrongFocus);
  stack_ = new QStackedLayout(this);

  buildStatePages();
  buildColumnPages();
  stack_->addWidget(loading_);
  stack_->addWidget(noStages_);
  stack_->addWidget(row_);
  stack_->addWidget(narrow_);

  watchSources();
  relayout();
}

// Loading, and the board without stages with its way to the project's stages.
void ProjectBoardView::buildStatePages() {
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  QPointer<ProjectBoardView> self(this);
  loading_ = new QWidget(this);
  loading_->setObjectName(u"project-board-loading"_s);
  auto* spinner = new Spinner(loading_);
  spinner->setFixedSize(28, 28);
  auto* loadingLayout = new QVBoxLayout(loading_);
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
  loadingLayout->addStretch(1);

  noStages_ = new QWidget(this);
  noStages_->setObjectName(u"kanban-no-stages"_s);
  auto* noStagesLayout = new QVBoxLayout(noStages_);
  noStagesLayout->setContentsMargins(32, 24, 32, 24);
  noStagesLayout->setSpacing(16);
  noStagesLayout->addStretch(1);
  noStagesLayout->addWidget(
      new GlyphView(ProjectGlyphs::stages, 48, taskLabelTertiary, IconStyle::regular, noStages_), 0,
      Qt::AlignHCenter);
  auto* noStagesText =
      new KitLabel(s.tasksBoardNoStages(), TextStyles::callout, taskLabelSecondary, noStages_);
  noStagesText->setAlignment(Qt::AlignCenter);
  noStagesText->setMaxLines(3);
  noStagesLayout->addWidget(noStagesText);
  auto* stagesButton = new PrimaryButton(s.tasksProjectStages(), noStages_);
  stagesButton->setObjectName(u"kanban-no-stages-button"_s);
  stagesButton->setFixedSize(220, 44);
  stagesButton->setOnPressed([self] {
    if (!self) return;
    foundation::spawn(
        adaptivePush(self->scope_.container(), self, AppRoutes::taskProjectStagesPath(self->projectId_)),
        kTasksUiArea);
  });
  noStagesLayout->addWidget(stagesButton, 0, Qt::AlignHCenter);
  noStagesLayout->addStretch(2);
}

// The stages as columns side by side (a wide view), or one page per stage under the dots and the stage's title.
void ProjectBoardView::buildColumnPages() {
  QPointer<ProjectBoardView> self(this);
  row_ = plainScroll(this);
  row_->setObjectName(u"kanban-columns-row"_s);
  row_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rowHolder = new QWidget;
  rowLayout_ = new QHBoxLayout(rowHolder);
  rowLayout_->setContentsMargins(16, 8, 16, 8);
  rowLayout_->setSpacing(12);
  setScrollPageWidget(row_, rowHolder);

  narrow_ = new QWidget(this);
  auto* narrowLayout = new QVBoxLayout(narrow_);
  narrowLayout->setContentsMargins(16, 8, 16, 0);
  narrowLayout->setSpacing(8);
  auto* header = new QWidget(narrow_);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(4, 4, 4, 4);
  headerLayout->setSpacing(10);
  dots_ = new BoardDots(
      [self](int index) {
        if (self) self->showPage(index);
      },
      header);
  headerLayout->addWidget(dots_);
  pageTitle_ = new KitLabel(QString(), TextStyles::calloutSemibold, taskLabelPrimary, header);
  pageTitle_->setObjectName(u"kanban-page-title"_s);
  pageTitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  headerLayout->addWidget(pageTitle_, 1);
  narrowLayout->addWidget(header);
  pages_ = new QStackedWidget(narrow_);
  pages_->setObjectName(u"kanban-pageview"_s);
  narrowLayout->addWidget(pages_, 1);
}

void ProjectBoardView::watchSources() {
  // The clock first: the cards' due labels read it.
  scope_.watch(taskClockProvider, [this](const foundation::AsyncValue<foundation::DateTime>& v) {
    clockNow_ = v.hasValue() ? std::optional(*v.value()) : std::nullopt;
    rebuild();
  });
  scope_.watch(projectBoardProvider(projectId_), [this](const foundation::AsyncValue<KanbanBoard>& v) {
    if (!v.hasValue()) return;
    board_ = *v.value();
    rebuild();
  });
  scope_.watch(taskMemberDirectoryProvider,
               [this](const foundation::AsyncValue<QHash<qint64, PickerPerson>>& v) {
                 directory_ = v.hasValue() ? *v.value() : QHash<qint64, PickerPerson>();
                 rebuild();
               });
  scope_.watch(taskOpsMarkersProvider,
               [this](const foundation::AsyncValue<QHash<QString, TaskOpsMarker>>& v) {
                 markers_ = v.hasValue() ? *v.value() : QHash<QString, TaskOpsMarker>();
                 rebuild();
               });
}

ProjectBoardView::~ProjectBoardView() = default;

foundation::DateTime ProjectBoardView::now() const {
  if (clockNow_) return *clockNow_;
  return scope_.read(foundation::clockProvider)->now();
}

KanbanCard* ProjectBoardView::cardFor(const Task& task, BoardStageColumn* column) {
  auto* card = new KanbanCard(column);
  card->setObjectName(u"kanban-card-"_s + task.localKey);
  KanbanCardData data{.task = task};
  if (task.assigneeId) {
    const auto it = directory_.constFind(*task.assigneeId);
    if (it != directory_.cend()) data.assigneeName = it->name;
  }
  const auto marker = markers_.constFind(task.localKey);
  if (marker != markers_.cend()) {
    data.pending = marker->pendingCount > 0;
    data.failed = marker->failedOpId.has_value();
  }
  card->setData(std::move(data), now());
  QPointer<ProjectBoardView> self(this);
  card->setOnTap([self, task] {
    if (self) self->openTask(task);
  });
  card->setOnMove([self, task] {
    if (self) foundation::spawn(self->openMoveMenu(task), kTasksUiArea);
  });
  QPointer<KanbanCard> source(card);
  card->setDrag({.started =
                     [self, task, source](QPoint at) {
                       if (self) self->dragStarted(task, source, at);
                     },
                 .moved =
                     [self](QPoint at) {
                       if (self) self->dragMoved(at);
                     },
                 .released =
                     [self](QPoint at) {
                       if (self) self->dragReleased(at);
                     }});
  return card;
}

void ProjectBoardView::rebuild() {
  if (dragged_) {
    rebuildAfterDrag_ = true;
    return;
  }
  if (!board_) return;
  for (BoardStageColumn* column : std::as_const(columns_)) column->deleteLater();
  columns_.clear();
  for (const KanbanColumn& kc : board_->columns) {
    // Built inside the board, so that its texts are in the board's language from the start.
    auto* column = new BoardStageColumn(kc.stage, row_->widget());
    QList<KanbanCard*> cards;
    for (const Task& task : kc.tasks) cards << cardFor(task, column);
    column->setCards(cards);
    QPointer<ProjectBoardView> self(this);
    column->setOnAddTask([self] {
      if (self) self->addTask();
    });
    columns_ << column;
  }
  page_ = std::clamp(page_, 0, std::max(0, static_cast<int>(columns_.size()) - 1));
  relayout();
}

void ProjectBoardView::relayout() {
  if (!board_) {
    shown_ = Shown::loading;
    stack_->setCurrentWidget(loading_);
    return;
  }
  if (board_->columns.isEmpty()) {
    shown_ = Shown::noStages;
    stack_->setCurrentWidget(noStages_);
    return;
  }
  const bool wide = isWideBoard(width());
  if (wide != wide_) page_ = 0;  // crossing the width starts the pages again
  wide_ = wide;
  // Columns move between the two holders; the one not shown keeps none.
  while (pages_->count() > 0) pages_->removeWidget(pages_->widget(0));
  for (BoardStageColumn* column : std::as_const(columns_)) rowLayout_->removeWidget(column);
  if (wide_) {
    while (QLayoutItem* item = rowLayout_->takeAt(0)) delete item;
    for (BoardStageColumn* column : std::as_const(columns_)) {
      column->setParent(row_->widget());
      column->setHeaderShown(true);
      column->setFixedWidth(kColumnWidth);
      column->setMinimumHeight(0);
      column->setMaximumWidth(kColumnWidth);
      rowLayout_->addWidget(column);
      column->show();
    }
    rowLayout_->addStretch(1);
    shown_ = Shown::wide;
    stack_->setCurrentWidget(row_);
  } else {
    for (BoardStageColumn* column : std::as_const(columns_)) {
      column->setHeaderShown(false);
      column->setMinimumWidth(0);
      column->setMaximumWidth(QWIDGETSIZE_MAX);
      pages_->addWidget(column);
    }
    pages_->setCurrentIndex(page_);
    shown_ = Shown::narrow;
    stack_->setCurrentWidget(narrow_);
  }
  updatePageHeader();
}

void ProjectBoardView::showPage(int index) {
  if (columns_.isEmpty()) return;
  page_ = std::clamp(index, 0, static_cast<int>(columns_.size()) - 1);
  if (!wide_) pages_->setCurrentIndex(page_);
  updatePageHeader();
}

QString ProjectBoardView::pageTitle() const { return pageTitle_->text(); }

void ProjectBoardView::updatePageHeader() {
  static_cast<BoardDots*>(dots_)->set(static_cast<int>(columns_.size()), page_);
  if (page_ < columns_.size()) {
    const BoardStageColumn* column = columns_[page_];
    pageTitle_->setText(boardPageTitle(column->stage(), column->cards().size()));
  } else {
    pageTitle_->setText(QString());
  }
}

QString boardPageTitle(const TaskStage& stage, qsizetype taskCount) {
  return receivedRun(stage.name) + u" · "_s + QString::number(taskCount);
}

void ProjectBoardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (board_ && !board_->columns.isEmpty() && isWideBoard(width()) != wide_) relayout();
}

void ProjectBoardView::keyPressEvent(QKeyEvent* event) {
  // The narrow board pages with the arrow keys (there is no swipe on a desktop).
  if (shown_ == Shown::narrow && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
    showPage(page_ + (event->key() == Qt::Key_Right ? 1 : -1));
    return;
  }
  QWidget::keyPressEvent(event);
}

BoardStageColumn* ProjectBoardView::columnAt(QPoint global) const {
  for (BoardStageColumn* column : columns_) {
    if (column->containsGlobal(global)) return column;
  }
  return nullptr;
}

void ProjectBoardView::dragStarted(const Task& task, KanbanCard* source, QPoint global) {
  endDrag();
  dragged_ = task;
  dragSource_ = source;
  if (source) source->setFaded(true);
  feedback_ = new KanbanCard(this);
  feedback_->setObjectName(u"kanban-drag-feedback"_s);
  KanbanCardData data = source ? source->data() : KanbanCardData{.task = task};
  data.pending = false;
  data.failed = false;
  data.lifted = true;
  feedback_->setData(std::move(data), now());
  feedback_->setAttribute(Qt::WA_TransparentForMouseEvents);
  feedback_->resize(kFeedbackWidth, feedback_->heightForWidth(kFeedbackWidth));
  feedback_->move(mapFromGlobal(global));
  feedback_->show();
  feedback_->raise();
  dragMoved(global);
}

void ProjectBoardView::dragMoved(QPoint global) {
  if (!dragged_) return;
  if (feedback_) feedback_->move(mapFromGlobal(global));
  BoardStageColumn* over = columnAt(global);
  BoardStageColumn* accepting =
      over && board_ && boardAcceptsDrop(*board_, over->stage().id, *dragged_) ? over : nullptr;
  if (hovered_ && hovered_ != accepting) hovered_->setHighlighted(false);
  hovered_ = accepting;
  if (accepting) accepting->setHighlighted(true);
}

void ProjectBoardView::dragReleased(QPoint global) {
  if (!dragged_) return;
  const Task task = *dragged_;
  BoardStageColumn* over = columnAt(global);
  std::optional<std::pair<qint64, std::optional<QString>>> drop;
  if (over && board_ && boardAcceptsDrop(*board_, over->stage().id, task))
    drop = std::pair(over->stage().id, boardRankFor(*board_, over->stage().id, task));
  endDrag();
  if (drop) move(task, drop->first, drop->second);
}

void ProjectBoardView::endDrag() {
  if (hovered_) hovered_->setHighlighted(false);
  hovered_ = nullptr;
  if (dragSource_) dragSource_->setFaded(false);
  dragSource_ = nullptr;
  if (feedback_) {
    feedback_->hide();
    feedback_->deleteLater();
    feedback_ = nullptr;
  }
  const bool wasDragging = dragged_.has_value();
  dragged_.reset();
  if (wasDragging && rebuildAfterDrag_) {
    rebuildAfterDrag_ = false;
    // Not now: the card that reported the release is still on the stack.
    QPointer<ProjectBoardView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self) self->rebuild();
        },
        Qt::QueuedConnection);
  }
}

void ProjectBoardView::move(Task task, qint64 stageId, std::optional<QString> rank) {
  auto writes = scope_.read(projectWritesProvider);
  foundation::spawn(writes->moveStage(task.localKey, rank, stageId), kTasksUiArea);
}

void ProjectBoardView::openTask(const Task& task) {
  if (!task.serverId) return;
  foundation::spawn(adaptivePush(scope_.container(), this, AppRoutes::taskPath(*task.serverId)),
                    kTasksUiArea);
}

void ProjectBoardView::addTask() {
  TaskCreateSheetArgs args;
  args.initialProjectId = projectId_;
  args.initialProjectName = projectName_;
  foundation::spawn(showTaskCreateSheet(this, &scope_.container(), args), kTasksUiArea);
}

QCoro::Task<> ProjectBoardView::openMoveMenu(Task task) {
  if (!board_) co_return;
  co_await runMoveMenu(QPointer<ProjectBoardView>(this), &scope_.container(), *board_, std::move(task));
}

QCoro::Task<> ProjectBoardView::runMoveMenu(QPointer<ProjectBoardView> self,
                                            foundation::ProviderContainer* container, KanbanBoard board,
                                            Task task) {
  QList<TaskStage> stages;
  for (const KanbanColumn& column : board.columns) stages << column.stage;
  const std::optional<qint64> current = task.stageId;
  QPointer<QWidget> context(self.data());
  const std::optional<TaskStage> chosen = co_await showBoardMoveSheet(context, stages, current);
  if (!chosen || !self) co_return;
  const std::optional<QString> rank = boardRankFor(board, chosen->id, task);
  auto writes = container->read(projectWritesProvider);
  const QString key = task.localKey;
  co_await writes->moveStage(key, rank, chosen->id);
  if (!self) co_return;
  const QString message = TasksProjectsStrings::of(self).tasksBoardMovedTo(chosen->name);
  showAppToast(self, message, {.kind = FeedbackKind::info});
}

}  // namespace halvoren
