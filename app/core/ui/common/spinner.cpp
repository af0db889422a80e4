#include "app/core/ui/common/spinner.h"

#include "app/core/motion/widget_clock.h"
#include "foundation/async/clock.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr qint64 kTurnMs = 1333;
constexpr foundation::Duration kFrame{16};
}  // namespace

Spinner::Spinner(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Spinner::setStyle(const QColor& color, double strokeWidth) {
  color_ = color;
  strokeWidth_ = strokeWidth;
  update();
}

void Spinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ticker_ = clockOf(this).periodic(kFrame, [this] { update(); });
}

void Spinner::hideEvent(QHideEvent* event) {
  ticker_.cancel();
  QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height()) - strokeWidth_;
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
  paintSpinnerArc(p, box, color_, strokeWidth_, clockOf(this).elapsed().count());
}

void paintSpinnerArc(QPainter& p, const QRectF& box, const QColor& color, double strokeWidth,
                     qint64 elapsedMs) {
  const double phase = static_cast<double>(elapsedMs % kTurnMs) / kTurnMs;
  // The arc breathes between a quarter and three quarters of the circle while it turns.
  const double sweep = 90 + 180 * (0.5 - 0.5 * std::cos(phase * 2 * M_PI));
  QPen pen(color, strokeWidth);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const int start = static_cast<int>((90 - phase * 360 * 2) * 16);
  p.drawArc(box, start, static_cast<int>(-sweep * 16));
}

}  // namespace halvoren
