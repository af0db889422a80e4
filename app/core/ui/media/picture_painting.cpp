#include "app/core/ui/media/picture_painting.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace halvoren {

QRectF pictureTarget(const QSizeF& size, const QRectF& box, PictureFit fit) {
  if (fit == PictureFit::fill || size.isEmpty()) return box;
  const QSizeF shown = size.scaled(
      box.size(), fit == PictureFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
  return QRectF(box.center().x() - shown.width() / 2, box.center().y() - shown.height() / 2, shown.width(),
                shown.height());
}

bool paintPicture(QPainter& painter, const PictureFrame& frame, const QImage* image, PictureState missing,
                  const std::function<void()>& placeholder) {
  if (image == nullptr || image->isNull()) {
    if (placeholder) placeholder();
    PaintedPictureNotes::note(painter, frame.box, missing);
    return false;
  }
  const QRectF& box = frame.box;
  if (frame.clip.isEmpty() && frame.fit == PictureFit::cover && !frame.painterClips) {
    // The part of the image that shows is drawn into the box: its edges are the box's, smoothed as the
    // painter smooths a shape's, which a clip to the box would not be.
    const QSizeF scaled = QSizeF(image->size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF source((scaled.width() - box.width()) / 2 * image->width() / scaled.width(),
                        (scaled.height() - box.height()) / 2 * image->height() / scaled.height(),
                        box.width() * image->width() / scaled.width(),
                        box.height() * image->height() / scaled.height());
    painter.drawImage(box, *image, source);
  } else {
    painter.save();
    if (!frame.clip.isEmpty()) painter.setClipPath(frame.clip, Qt::IntersectClip);
    painter.drawImage(pictureTarget(QSizeF(image->size()), box, frame.fit), *image);
    painter.restore();
  }
  PaintedPictureNotes::note(painter, frame.box, PictureState::image);
  return true;
}

}  // namespace halvoren
