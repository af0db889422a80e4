#include "app/core/ui/map/map_view.h"

#include "app/core/ui/map/map_view_private.h"

namespace halvoren {

using namespace map_view_detail;

bool MapView::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (handleGesture(*gesture, gesture->position())) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

bool MapView::handleGesture(const QNativeGestureEvent& gesture, QPointF at) {
  switch (gesture.gestureType()) {
    case Qt::BeginNativeGesture:
    case Qt::EndNativeGesture:
      d_->pinchScale = 1;
      d_->pinchTurn = 0;
      d_->turning = false;
      return true;
    case Qt::RotateNativeGesture: {
      // Fingers that pinch always turn a little: the map turns only once they have turned 20° in one gesture,
      // and from there on follows them.
      double degrees = gesture.value();
      if (!d_->turning) {
        d_->pinchTurn += degrees;
        if (std::abs(d_->pinchTurn) < kRotationThreshold) return true;
        d_->turning = true;
        degrees = std::copysign(std::abs(d_->pinchTurn) - kRotationThreshold, d_->pinchTurn);
      }
      rotateAround(degrees, at);
      return true;
    }
    case Qt::ZoomNativeGesture: {
      // Each step is the change of the pinch's scale; the map zooms by the ratio of the scale after it to the
      // scale before, so a pinch held on past a zoom limit answers at once when it turns back.
      const double before = d_->pinchScale;
      const double after = before + gesture.value();
      if (!(after > 0) || !std::isfinite(after)) return true;
      d_->pinchScale = after;
      zoomAround(camera_.zoom + std::log2(after / before), at);
      return true;
    }
    case Qt::SmartZoomNativeGesture:
      // The platform says whether this one zooms in (non-zero) or back out.
      zoomAround(camera_.zoom + (gesture.value() != 0 ? kDoubleClickZoomStep : -kDoubleClickZoomStep), at);
      return true;
    case Qt::PanNativeGesture:
      // The fingers moving while they pinch carry the map along.
      panBy(gesture.delta());
      return true;
    default:
      return false;
  }
}

void MapView::panBy(QPointF screenDelta) {
  if (screenDelta.isNull()) return;
  const QPointF center =
      worldPixelOf(camera_.center, camera_.zoom) - turnedBy(screenDelta, -camera_.rotation);
  setCamera({geoPointOfWorldPixel(center, camera_.zoom), camera_.zoom, camera_.rotation});
}

void MapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  d_->dragging = true;
  d_->lastDragPos = event->position();
  setCursor(Qt::ClosedHandCursor);
  event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  if (!d_->dragging) return QWidget::mouseMoveEvent(event);
  const QPointF delta = event->position() - d_->lastDragPos;
  d_->lastDragPos = event->position();
  panBy(delta);
  event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !d_->dragging) return QWidget::mouseReleaseEvent(event);
  d_->dragging = false;
  setCursor(Qt::OpenHandCursor);
  event->accept();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  const double step =
      event->modifiers().testFlag(Qt::ShiftModifier) ? -kDoubleClickZoomStep : kDoubleClickZoomStep;
  zoomAround(camera_.zoom + step, event->position());
  event->accept();
}

void MapView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return QWidget::wheelEvent(event);
  zoomAround(camera_.zoom + delta / 120.0 * kWheelZoomPerNotch, event->position());
  event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
  const QPointF center(width() / 2.0, height() / 2.0);
  const double stepX = std::max(1, width() / 4), stepY = std::max(1, height() / 4);
  QPointF pan;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      zoomAround(camera_.zoom + 1, center);
      return event->accept();
    case Qt::Key_Minus:
      zoomAround(camera_.zoom - 1, center);
      return event->accept();
    case Qt::Key_Left:
      pan = {-stepX, 0};
      break;
    case Qt::Key_Right:
      pan = {stepX, 0};
      break;
    case Qt::Key_Up:
      pan = {0, -stepY};
      break;
    case Qt::Key_Down:
      pan = {0, stepY};
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  panBy(-pan);
  event->accept();
}

}  // namespace halvoren
