// VirtualListView's mouse: a press, a click and the context menu on a row, and the text selection that a drag
// makes across rows, with its copy.
#include "app/core/ui/list/virtual_list_view.h"

#include "app/core/ui/common/line_breaks.h"
#include "app/core/ui/list/list_row_model.h"

#include "foundation/async/spawn.h"
#include "foundation/ports/clipboard.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace halvoren {

std::optional<ListTextSpot> VirtualListView::spotOf(const ListTextPoint& point) const {
  if (!model_) return std::nullopt;
  const auto index = model_->indexOfKey(point.key);
  if (!index) return std::nullopt;
  return ListTextSpot{readingOrder(*index), point.position};
}

std::optional<ListTextPoint> VirtualListView::textPointAt(QPointF viewportPos) const {
  // A drag past the top or bottom edge selects to the row at that edge.
  const QPointF point(viewportPos.x(), std::clamp(viewportPos.y(), 0.0, std::max(0.0, viewportExtent() - 1)));
  const auto hit = rowAt(point);
  if (!hit) return std::nullopt;
  return ListTextPoint{model_->rowKey(hit->index),
                       model_->textPositionAt(hit->index, hit->pos, layoutWidth_, this)};
}

void VirtualListView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  stopAnimation();
  if (layoutScheduled_ || topsDirty_) layoutNow();
  const auto hit = rowAt(event->position());
  if (event->button() == Qt::RightButton) {
    if (hit)
      emit rowContextMenuRequested(model_->rowKey(hit->index),
                                   model_->hitTest(hit->index, hit->pos, layoutWidth_, this),
                                   event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  press_ = hit;
  pressKey_ = hit ? model_->rowKey(hit->index) : QString();
  pressPoint_ = event->position().toPoint();
  dragging_ = false;
  if (selection_) {
    selection_.reset();
    viewport()->update();
  }
}

void VirtualListView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !press_) return;
  if (!dragging_) {
    if ((event->position().toPoint() - pressPoint_).manhattanLength() < QApplication::startDragDistance())
      return;
    const auto start = textPointAt(pressPoint_);
    if (!start) return;
    dragging_ = true;
    selection_ = ListTextSelection{*start, *start};
  }
  if (const auto focus = textPointAt(event->position()); focus && selection_) {
    selection_->focus = *focus;
    viewport()->update();
  }
}

void VirtualListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (!dragging_ && press_ && model_) {
    const auto hit = rowAt(event->position());
    if (hit && model_->rowKey(hit->index) == pressKey_)
      emit rowClicked(pressKey_, model_->hitTest(hit->index, hit->pos, layoutWidth_, this));
  }
  press_.reset();
  dragging_ = false;
}

void VirtualListView::setSelection(std::optional<ListTextSelection> selection) {
  selection_ = std::move(selection);
  viewport()->update();
}

QString VirtualListView::selectedText() const {
  if (!selection_ || !model_) return {};
  const auto anchor = spotOf(selection_->anchor);
  const auto focus = spotOf(selection_->focus);
  if (!anchor || !focus) return {};
  const auto [start, end] = readingOrdered(*anchor, *focus);
  QStringList parts;
  for (qint64 order = start.order; order <= end.order; ++order) {
    const int index = int(reversed_ ? -order : order);
    const QString text = model_->selectableText(index);
    if (const auto span = selectedSpan(order, int(text.size()), start, end))
      parts.append(text.mid(span->first, span->second - span->first));
  }
  // Rows paint their breaks as line separators; what is copied has them as the author wrote them.
  return plainLineBreaks(parts.join(u'\n'));
}

void VirtualListView::copySelection() {
  const QString text = selectedText();
  if (text.isEmpty() || !clipboard_) return;
  foundation::spawn(clipboard_->writeText(text), QStringLiteral("[VirtualListView]"));
}

}  // namespace halvoren
