#include "app/features/calendar/presentation/widgets/calendar_color_dot.h"

#include <QtGui/QPainter>

namespace halvoren {

CalendarColorDot::CalendarColorDot(QColor color, int diameter, QWidget* parent)
    : QWidget(parent), color_(color), diameter_(diameter) {
  setFixedSize(diameter_, diameter_);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CalendarColorDot::setColor(QColor color) {
  if (color_ == color) return;
  color_ = color;
  update();
}

void CalendarColorDot::setOpacity(double opacity) {
  if (opacity_ == opacity) return;
  opacity_ = opacity;
  update();
}

void CalendarColorDot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(opacity_);
  p.setPen(Qt::NoPen);
  p.setBrush(color_);
  p.drawEllipse(QRectF(rect()));
}

}  // namespace halvoren
