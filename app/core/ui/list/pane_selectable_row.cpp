#include "app/core/ui/list/pane_selectable_row.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/pane_selection_tint.h"

#include <QtGui/QPainter>

namespace halvoren {

QColor paneSelectedRowColor(const QWidget* widget) { return withOpacity(colors(widget).accent, 0.16); }

PaneSelectableRow::PaneSelectableRow(QWidget* row, QWidget* parent) : QWidget(parent), row_(row) {
  row_->setParent(this);
}

PaneSelectableRow::~PaneSelectableRow() = default;

void PaneSelectableRow::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  if (!fade_) {
    fade_ = std::make_unique<ClockAnimation>(clockOf(this), PaneSelectionTint::kFade);
    fade_->setOnTick([this] { update(); });
  }
  selected ? fade_->forward() : fade_->reverse();
}

QSize PaneSelectableRow::sizeHint() const { return row_->sizeHint(); }

bool PaneSelectableRow::hasHeightForWidth() const { return row_->hasHeightForWidth(); }

int PaneSelectableRow::heightForWidth(int width) const { return row_->heightForWidth(width); }

void PaneSelectableRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  row_->setGeometry(rect());
}

void PaneSelectableRow::paintEvent(QPaintEvent*) {
  const double v = fade_ ? fade_->value() : 0.0;
  if (v <= 0) return;
  QPainter p(this);
  p.fillRect(rect(), withOpacity(paneSelectedRowColor(this), v));
}

}  // namespace halvoren
