// The video player's picture: a plain widget of its own (not a native video window, which would cover the
// viewer's bars laid over it) that shows what lies beneath (the page's poster) until its first frame has
// come, and then the frame, scaled to fit.
#include "foundation/ports/multimedia/video_frame_surface.h"

#include <QtGui/QPalette>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoFrameFormat>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

QVideoFrame solidFrame(QSize size, QColor color) {
  QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_BGRX8888));
  frame.map(QVideoFrame::WriteOnly);
  const quint32 pixel = color.rgb();
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(frame.bits(0) + y * frame.bytesPerLine(0));
    for (int x = 0; x < size.width(); ++x) line[x] = pixel;
  }
  frame.unmap();
  return frame;
}

TEST(VideoFrameSurfaceTest, APlainWidgetShowsWhatLiesBeneathUntilItsFirstFrameAndThenTheFrame) {
  QWidget page;
  page.resize(200, 100);
  QPalette palette = page.palette();
  palette.setColor(QPalette::Window, Qt::red);  // the poster beneath
  page.setPalette(palette);
  page.setAutoFillBackground(true);
  auto* surface = new VideoFrameSurface(&page);
  surface->setGeometry(page.rect());
  page.show();
  EXPECT_EQ(surface->windowHandle(), nullptr);
  for (const QWidget* child : surface->findChildren<QWidget*>()) EXPECT_EQ(child->windowHandle(), nullptr);
  EXPECT_FALSE(surface->hasFrame());
  EXPECT_EQ(page.grab().toImage().pixelColor(100, 50), QColor(Qt::red));

  // A 2:1 frame fills the 2:1 page; the frame that follows replaces it.
  surface->showFrame(solidFrame(QSize(40, 20), Qt::blue));
  ASSERT_TRUE(surface->hasFrame());
  EXPECT_EQ(page.grab().toImage().pixelColor(100, 50), QColor(Qt::blue));
  surface->showFrame(solidFrame(QSize(40, 20), Qt::green));
  EXPECT_EQ(page.grab().toImage().pixelColor(100, 50), QColor(Qt::green));
}

}  // namespace
}  // namespace halvoren::foundation
