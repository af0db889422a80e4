#include "app/features/tasks/presentation/projects/kanban_card.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_due_label.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/received_text.h"
#include "app/l10n/tasks_projects_strings.h"
#include "app/l10n/tasks_screens_strings.h"
#include "app/l10n/texts_locale.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kPadding = 12;
constexpr double kRadius = 16;
constexpr double kPriorityIcon = 14;
constexpr double kGap = 6;
constexpr int kMoveSize = 28;
constexpr double kMarkIcon = 18;
constexpr char32_t kPriorityGlyph = 0xE242;
constexpr char32_t kMoveGlyph = 0xE0A0;

// The round move button at the card's end.
class KanbanMoveButton : public TapTarget {
 public:
  explicit KanbanMoveButton(QWidget* parent) : TapTarget(parent) { setFixedSize(kMoveSize, kMoveSize); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    paintInk(p, circle);
    paintIcon(p, QRectF(rect()), kMoveGlyph, 18, taskLabelTertiary(this), IconStyle::bold);
  }
};

}  // namespace

KanbanCard::KanbanCard(QWidget* parent) : TapTarget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  move_ = new KanbanMoveButton(this);
  move_->hide();
}

void KanbanCard::setData(KanbanCardData data, foundation::DateTime now) {
  data_ = std::move(data);
  now_ = now;
  move_->setObjectName(u"kanban-card-move-"_s + data_.task.localKey);
  move_->setAccessibleName(TasksProjectsStrings::of(this).tasksBoardMoveTitle());
  move_->setVisible(move_->hasOnTap() && !data_.failed);
  placeMove();
  updateGeometry();
  update();
}

void KanbanCard::setOnMove(std::function<void()> onMove) {
  move_->setOnTap(std::move(onMove));
  move_->setVisible(move_->hasOnTap() && !data_.failed);
  placeMove();
  update();
}

void KanbanCard::setFaded(bool faded) {
  if (faded_ == faded) return;
  faded_ = faded;
  update();
}

std::optional<QString> KanbanCard::dueLabel() const {
  return taskDueLabel(TasksScreensStrings::of(this), textsLocaleName(this), data_.task.dueAt, now_);
}

bool KanbanCard::isOverdue() const { return data_.task.isOverdue(now_); }

QString KanbanCard::metaText() const {
  QString text = dueLabel().value_or(QString());
  const QString name = data_.assigneeName.value_or(QString());
  if (!name.isEmpty()) text += (text.isEmpty() ? QString() : u" · "_s) + receivedRun(name);
  return text;
}

double KanbanCard::textWidthFor(double width) const {
  double trailing = 0;
  if (data_.failed) {
    trailing = kMarkIcon + kGap;
  } else {
    if (data_.pending) trailing += kMarkIcon + kGap;
    if (move_->isVisibleTo(this) || move_->hasOnTap()) trailing += kMoveSize + 2;
  }
  return std::max(20.0, width - 2 * kPadding - trailing);
}

int KanbanCard::heightForWidth(int width) const {
  const double tw = textWidthFor(width);
  const double titleWidth = data_.task.isHighPriority() ? tw - kPriorityIcon - 4 : tw;
  double h = textHeight(data_.task.title, kitFont(this, TextStyles::callout), titleWidth, {.maxLines = 2});
  if (!metaText().isEmpty()) h += 4 + textHeight(u"Ag"_s, kitFont(this, TextStyles::caption), tw);
  return static_cast<int>(std::ceil(std::max(h, static_cast<double>(kMoveSize)) + 2 * kPadding));
}

QSize KanbanCard::sizeHint() const { return QSize(276, heightForWidth(276)); }

void KanbanCard::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  placeMove();
}

void KanbanCard::placeMove() {
  move_->move(width() - static_cast<int>(kPadding) - kMoveSize + 4, (height() - kMoveSize) / 2);
}

void KanbanCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (faded_) p.setOpacity(0.35);
  const bool dark = isDarkTheme(this);
  const KitPalette k = kitColors(this);
  const QRectF box = data_.lifted ? QRectF(rect()) : QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = roundedRect(box, kRadius);
  if (data_.lifted) {
    if (dark) {
      paintShadow(p, shape, withOpacity(Qt::black, 0.40), {0, 4}, 12);
    } else {
      paintShadow(p, shape, withOpacity(Qt::black, 0.04), {0, 2}, 4);
    }
  }
  p.fillPath(shape, colors(this).card);
  p.setPen(QPen(data_.lifted && dark ? k.borderStrong : k.separator, 1));
  p.drawPath(shape);
  paintInk(p, shape);

  const double tw = textWidthFor(box.width());
  const QFont titleFont = kitFont(this, TextStyles::callout);
  const QFont metaFont = kitFont(this, TextStyles::caption);
  const QString meta = metaText();
  const double titleLeft = data_.task.isHighPriority() ? kPadding + kPriorityIcon + 4 : kPadding;
  const double titleHeight =
      textHeight(data_.task.title, titleFont, tw - (titleLeft - kPadding), {.maxLines = 2});
  const double metaHeight = meta.isEmpty() ? 0 : 4 + textHeight(u"Ag"_s, metaFont, tw);
  double y = std::max(kPadding, (box.height() - titleHeight - metaHeight) / 2);
  if (data_.task.isHighPriority()) {
    const double lineHeight = QFontMetricsF(titleFont).height();
    paintIcon(p, QRectF(kPadding, y + (lineHeight - kPriorityIcon) / 2, kPriorityIcon, kPriorityIcon),
              kPriorityGlyph, kPriorityIcon, taskDanger(this), IconStyle::fill);
  }
  drawText(p, QRectF(titleLeft, y, tw - (titleLeft - kPadding), titleHeight + 2), data_.task.title, titleFont,
           taskLabelPrimary(this), {.maxLines = 2});
  y += titleHeight;
  if (!meta.isEmpty()) {
    y += 4;
    const auto due = dueLabel();
    if (due && isOverdue()) {
      // The due part in the danger colour, the rest as usual.
      const double dueWidth = std::min(tw, textWidth(*due, metaFont));
      drawText(p, QRectF(kPadding, y, dueWidth + 1, metaHeight), *due, metaFont, taskDanger(this),
               {.maxLines = 1, .wrap = false});
      if (meta.size() > due->size()) {
        drawText(p, QRectF(kPadding + dueWidth, y, tw - dueWidth, metaHeight), meta.mid(due->size()),
                 metaFont, taskLabelSecondary(this), {.maxLines = 1, .wrap = false});
      }
    } else {
      drawText(p, QRectF(kPadding, y, tw, metaHeight), meta, metaFont, taskLabelSecondary(this),
               {.maxLines = 1, .wrap = false});
    }
  }

  const double mid = box.height() / 2;
  double end = box.width() - kPadding;
  if (data_.failed) {
    paintIcon(p, QRectF(end - kMarkIcon, mid - kMarkIcon / 2, kMarkIcon, kMarkIcon), TaskGlyphs::opFailed,
              kMarkIcon, taskDanger(this));
    return;
  }
  if (move_->isVisibleTo(this)) end -= kMoveSize + 2 - 4;
  if (data_.pending) {
    paintIcon(p, QRectF(end - kMarkIcon, mid - kMarkIcon / 2, kMarkIcon, kMarkIcon), TaskGlyphs::opPending,
              kMarkIcon, taskLabelTertiary(this));
  }
}

void KanbanCard::mousePressEvent(QMouseEvent* event) {
  TapTarget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton && drag_.started) {
    tracking_ = true;
    pressAt_ = event->globalPosition().toPoint();
  }
}

void KanbanCard::mouseMoveEvent(QMouseEvent* event) {
  if (!tracking_ || !(event->buttons() & Qt::LeftButton)) return TapTarget::mouseMoveEvent(event);
  const QPoint global = event->globalPosition().toPoint();
  if (!dragging_) {
    if ((global - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
    dragging_ = true;
    // Ends the press without a tap: a release outside the card.
    QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-1, -1), event->globalPosition(), Qt::LeftButton,
                       Qt::NoButton, event->modifiers());
    TapTarget::mouseReleaseEvent(&cancel);
    auto started = drag_.started;
    started(pressAt_);
  }
  if (drag_.moved) {
    auto moved = drag_.moved;
    moved(global);
  }
}

void KanbanCard::mouseReleaseEvent(QMouseEvent* event) {
  tracking_ = false;
  if (dragging_ && event->button() == Qt::LeftButton) {
    dragging_ = false;
    // The board may rebuild its columns (and delete this card) on the drop.
    auto released = drag_.released;
    if (released) released(event->globalPosition().toPoint());
    return;
  }
  TapTarget::mouseReleaseEvent(event);
}

}  // namespace halvoren
