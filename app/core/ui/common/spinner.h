// Spinner: the kit's indeterminate circular progress indicator (a turning arc).
//
//   auto* spinner = new Spinner(this);
//   spinner->setStyle(onAccent, 2.5);
//   spinner->setGeometry(centredBox(24));
//
// paintSpinnerArc draws the same turning arc into another control's painting (the pull-to-refresh
// indicator), at the phase `elapsedMs` of the clock gives.
//
// UI thread only. Turns on the clock of its widget tree (widget_clock.h) while visible.
#pragma once

#include "foundation/async/timer.h"

#include <QtWidgets/QWidget>

class QPainter;

namespace halvoren {

// The arc inside `box` (its stroke centred on the box's edge) as it stands `elapsedMs` into its turning.
void paintSpinnerArc(QPainter& p, const QRectF& box, const QColor& color, double strokeWidth,
                     qint64 elapsedMs);

class Spinner : public QWidget {
  Q_OBJECT

 public:
  explicit Spinner(QWidget* parent = nullptr);
  void setStyle(const QColor& color, double strokeWidth);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QColor color_;
  double strokeWidth_ = 2.5;
  foundation::Timer ticker_;
};

}  // namespace halvoren
