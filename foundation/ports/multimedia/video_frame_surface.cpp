#include "foundation/ports/multimedia/video_frame_surface.h"

#include <QtGui/QPainter>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

namespace halvoren::foundation {

VideoFrameSurface::VideoFrameSurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

QVideoSink* VideoFrameSurface::sink() {
  if (!sink_) {
    sink_ = new QVideoSink(this);
    connect(sink_, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) { showFrame(frame); });
  }
  return sink_;
}

void VideoFrameSurface::showFrame(const QVideoFrame& frame) {
  if (!frame.isValid()) return;
  frame_ = frame.toImage();
  update();
}

void VideoFrameSurface::paintEvent(QPaintEvent*) {
  if (frame_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF size = QSizeF(frame_.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
  const QRectF box(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  p.fillRect(rect(), Qt::black);
  p.drawImage(box, frame_);
}

}  // namespace halvoren::foundation
