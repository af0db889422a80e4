// VideoFrameSurface: the picture of a QtVideoPlayer, painted by the widget itself from the frames it is shown
// (those of its QVideoSink), scaled to fit and centred. Until the first frame it paints nothing, so that what
// lies beneath (the page's poster) shows through; as a plain widget, the controls laid over it stay above it
// (a native video window would cover them).
//
//   auto* surface = new VideoFrameSurface(page);
//   player->setVideoSink(surface->sink());          // made at the first call
//
// UI thread only.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class QVideoFrame;
class QVideoSink;

namespace halvoren::foundation {

class VideoFrameSurface : public QWidget {
 public:
  explicit VideoFrameSurface(QWidget* parent = nullptr);

  // The sink whose frames the surface shows.
  QVideoSink* sink();
  // Shows `frame`; an invalid one (the player stopping) keeps the last picture.
  void showFrame(const QVideoFrame& frame);
  // Whether a frame has come and is painted.
  bool hasFrame() const { return !frame_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVideoSink* sink_ = nullptr;
  QImage frame_;
};

}  // namespace halvoren::foundation
