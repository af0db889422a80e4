// BackdropBlur: the frosted look of glass that floats over content: a blurred snapshot of what lies below
// the glass, taken once per size and theme and reused for every paint (never one per frame).
//
//   backdrop_.paint(painter, this, source, QRectF(rect()), 25);   // `source` is the content below
//   backdrop_.invalidate();                                        // after the content changed for good
//
// UI thread only.
#pragma once

#include <QtCore/QSize>
#include <QtGui/QImage>

class QPainter;
class QRectF;
class QWidget;

namespace halvoren {

// A box blur of `image` in three passes, radius `radius` pixels (a fast stand-in for a gaussian).
QImage blurImage(const QImage& image, int radius);

class BackdropBlur {
 public:
  // Paints the blurred snapshot of `source` under `glass` into `box` (glass coordinates).
  void paint(QPainter& painter, QWidget* glass, QWidget* source, const QRectF& box, double strength);
  void invalidate() { cached_ = QImage(); }
  int snapshots() const { return snapshots_; }

 private:
  QImage cached_;
  QSize size_;
  bool dark_ = false;
  int snapshots_ = 0;
  bool grabbing_ = false;
};

}  // namespace halvoren
