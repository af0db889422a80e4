#include "app/features/tasks/presentation/projects/board_stage_column.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/tasks/presentation/projects/kanban_card.h"
#include "app/features/tasks/presentation/projects/project_glyphs.h"
#include "app/features/tasks/presentation/projects/stage_color.h"
#include "app/features/tasks/presentation/projects/stage_dot.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/l10n/tasks_projects_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The drop area paints the stage colour at 8 % while a card it would take hovers over it.
class ColumnDropArea : public QWidget {
 public:
  ColumnDropArea(const BoardStageColumn* column, QWidget* parent) : QWidget(parent), column_(column) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!column_->isHighlighted()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(rect(), 16), withOpacity(StageColor::resolve(this, column_->stage().color), 0.08));
  }

 private:
  const BoardStageColumn* column_;
};

// "+ Task in this stage": a text button aligned to the start.
class AddTaskButton : public TapTarget {
 public:
  explicit AddTaskButton(QWidget* parent) : TapTarget(parent) {
    setObjectName(u"kanban-add-task"_s);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const QString label = TasksProjectsStrings::of(this).tasksProjectTaskInStage();
    return QSize(static_cast<int>(std::ceil(12 + 16 + 6 + textWidth(label, font_()) + 12)), 40);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintInk(p, roundedRect(rect(), 10));
    const QColor tone = taskLabelSecondary(this);
    const double mid = height() / 2.0;
    paintIcon(p, QRectF(12, mid - 8, 16, 16), ProjectGlyphs::plus, 16, tone);
    const QString label = TasksProjectsStrings::of(this).tasksProjectTaskInStage();
    const double th = textHeight(label, font_(), width() - 34);
    drawText(p, QRectF(34, mid - th / 2, width() - 34, th + 2), label, font_(), tone, {.wrap = false});
  }

 private:
  QFont font_() const { return kitFont(this, TextStyles::footnoteMedium); }
};

}  // namespace

BoardStageColumn::BoardStageColumn(TaskStage stage, QWidget* parent)
    : QWidget(parent), stage_(std::move(stage)) {
  setObjectName(u"kanban-column-"_s + QString::number(stage_.id));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);

  header_ = new QWidget(this);
  auto* headerLayout = new QHBoxLayout(header_);
  headerLayout->setContentsMargins(8, 4, 8, 4);
  headerLayout->setSpacing(8);
  headerLayout->addWidget(new StageDot(stage_.color, 10, header_));
  auto* name = new KitLabel(stage_.name, TextStyles::calloutSemibold, taskLabelPrimary, header_);
  name->setObjectName(u"kanban-column-name"_s);
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  headerLayout->addWidget(name, 1);
  count_ = new KitLabel(u"0"_s, TextStyles::footnote, taskLabelSecondary, header_);
  count_->setObjectName(u"kanban-column-count"_s);
  headerLayout->addWidget(count_);
  layout->addWidget(header_);

  dropArea_ = new ColumnDropArea(this, this);
  dropArea_->setObjectName(u"kanban-dragtarget-"_s + QString::number(stage_.id));
  auto* areaLayout = new QVBoxLayout(dropArea_);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new ScrollPageArea(dropArea_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget;
  list_ = new QVBoxLayout(holder);
  list_->setContentsMargins(4, 4, 4, 24);
  list_->setSpacing(8);
  empty_ = new KitLabel(TasksProjectsStrings::of(this).tasksBoardColumnEmpty(), TextStyles::caption,
                        taskLabelTertiary, holder);
  empty_->setObjectName(u"kanban-column-empty"_s);
  static_cast<KitLabel*>(empty_)->setAlignment(Qt::AlignCenter);
  list_->addWidget(empty_);
  add_ = new AddTaskButton(holder);
  list_->addWidget(add_, 0, Qt::AlignLeft);
  list_->addStretch(1);
  setScrollPageWidget(scroll_, holder);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setAutoFillBackground(false);
  areaLayout->addWidget(scroll_);
  layout->addWidget(dropArea_, 1);
}

void BoardStageColumn::setCards(const QList<KanbanCard*>& cards) {
  for (KanbanCard* old : std::as_const(cards_)) {
    list_->removeWidget(old);
    old->deleteLater();
  }
  cards_ = cards;
  int at = list_->indexOf(add_);
  for (KanbanCard* card : cards_) {
    card->setParent(scroll_->widget());
    list_->insertWidget(at++, card);
    card->show();
  }
  empty_->setVisible(cards_.isEmpty());
  count_->setText(QString::number(cards_.size()));
}

void BoardStageColumn::setOnAddTask(std::function<void()> onAddTask) {
  static_cast<TapTarget*>(add_)->setOnTap(std::move(onAddTask));
}

void BoardStageColumn::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  dropArea_->update();
}

void BoardStageColumn::setHeaderShown(bool shown) { header_->setVisible(shown); }

bool BoardStageColumn::containsGlobal(QPoint global) const {
  return isVisible() && dropArea_->rect().contains(dropArea_->mapFromGlobal(global));
}

}  // namespace halvoren
