// ZoomablePhotoView: a photo filling its area that the user can zoom: it opens "contained" (the whole photo
// visible), which is also the smallest scale, and zooms with the mouse wheel up to three times "covered" (the
// photo filling the area), about the pointer; a zoomed photo pans with a drag. A click without a drag calls
// onTap. The background is transparent.
//
//   auto* view = new ZoomablePhotoView(image, this);
//   view->setOnTap([this] { close(); });
//   drag->setCanStartDrag([view] { return view->isAtInitialScale(); });
//
// UI thread only.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class ZoomablePhotoView : public QWidget {
  Q_OBJECT

 public:
  explicit ZoomablePhotoView(QImage image, QWidget* parent = nullptr);

  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

  // The scale of the photo on screen (1 = its decoded pixels at one logical pixel each).
  double scale() const;
  double containedScale() const;
  double coveredScale() const;
  bool isAtInitialScale() const { return zoom_ <= 1.0; }
  // Multiplies the zoom by `factor` about `anchor` (widget coordinates), within the limits.
  void zoomBy(double factor, QPointF anchor);
  // Where the photo shows now, in the view's coordinates.
  QRectF photoRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double maxZoom() const;
  void clampPan();

  QImage image_;
  std::function<void()> onTap_;
  double zoom_ = 1.0;  // relative to contained
  QPointF pan_;        // offset of the photo's centre from the view's centre
  QPointF pressAt_;
  QPointF panAtPress_;
  bool pressed_ = false;
  bool moved_ = false;
};

}  // namespace halvoren
