#include "app/core/ui/media/zoomable_photo_view.h"

#include "app/core/ui/media/picture_painting.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {
constexpr double kMaxCoveredFactor = 3;
// A press that moves less than this is a click.
constexpr double kClickSlop = 4;
// Zoom per wheel notch (120 units).
constexpr double kNotchZoom = 1.25;
}  // namespace

ZoomablePhotoView::ZoomablePhotoView(QImage image, QWidget* parent)
    : QWidget(parent), image_(std::move(image)) {
  setObjectName(QStringLiteral("zoomable-photo"));
  setAttribute(Qt::WA_TranslucentBackground);
}

double ZoomablePhotoView::containedScale() const {
  if (image_.isNull() || width() <= 0 || height() <= 0) return 1.0;
  const QSizeF s = image_.deviceIndependentSize();
  return std::min(width() / s.width(), height() / s.height());
}

double ZoomablePhotoView::coveredScale() const {
  if (image_.isNull() || width() <= 0 || height() <= 0) return 1.0;
  const QSizeF s = image_.deviceIndependentSize();
  return std::max(width() / s.width(), height() / s.height());
}

double ZoomablePhotoView::scale() const { return containedScale() * zoom_; }

double ZoomablePhotoView::maxZoom() const {
  return std::max(1.0, kMaxCoveredFactor * coveredScale() / containedScale());
}

QRectF ZoomablePhotoView::photoRect() const {
  const QSizeF shown = image_.deviceIndependentSize() * scale();
  const QPointF centre = QRectF(rect()).center() + pan_;
  return QRectF(centre.x() - shown.width() / 2, centre.y() - shown.height() / 2, shown.width(),
                shown.height());
}

void ZoomablePhotoView::clampPan() {
  // The photo may not leave a gap on a side where it is larger than the view; where smaller it stays centred.
  const QSizeF shown = image_.deviceIndependentSize() * scale();
  const double maxX = std::max(0.0, (shown.width() - width()) / 2);
  const double maxY = std::max(0.0, (shown.height() - height()) / 2);
  pan_ = QPointF(std::clamp(pan_.x(), -maxX, maxX), std::clamp(pan_.y(), -maxY, maxY));
}

void ZoomablePhotoView::zoomBy(double factor, QPointF anchor) {
  const double before = zoom_;
  zoom_ = std::clamp(zoom_ * factor, 1.0, maxZoom());
  const double applied = zoom_ / before;
  // Keep the point under the anchor where it is.
  const QPointF fromCentre = anchor - QRectF(rect()).center() - pan_;
  pan_ -= fromCentre * (applied - 1.0);
  clampPan();
  update();
}

void ZoomablePhotoView::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The photo's box moves and grows with the zoom and the pan; the image fills it.
  paintPicture(p, PictureFrame{.box = photoRect(), .fit = PictureFit::fill}, &image_);
}

void ZoomablePhotoView::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) zoomBy(std::pow(kNotchZoom, notches), event->position());
  event->accept();
}

void ZoomablePhotoView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  moved_ = false;
  pressAt_ = event->globalPosition();
  panAtPress_ = pan_;
}

void ZoomablePhotoView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const QPointF delta = event->globalPosition() - pressAt_;
  if (std::hypot(delta.x(), delta.y()) > kClickSlop) moved_ = true;
  if (!isAtInitialScale()) {
    pan_ = panAtPress_ + delta;
    clampPan();
    update();
  }
}

void ZoomablePhotoView::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  if (!moved_ && onTap_) {
    auto callback = onTap_;
    callback();
  }
}

void ZoomablePhotoView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  zoom_ = std::clamp(zoom_, 1.0, maxZoom());
  clampPan();
}

}  // namespace halvoren
