#include "app/core/ui/feedback/success_check_badge.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

SuccessCheckBadge::SuccessCheckBadge(int size, QWidget* parent) : QWidget(parent), size_(size) {
  setFixedSize(size, size);
}

void SuccessCheckBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  p.setPen(Qt::NoPen);
  p.setBrush(c.successSurface);
  p.drawEllipse(QRectF(rect()));
  // The check is half the circle's size (48 px in the 96 px badge).
  paintIcon(p, QRectF(rect()), Icons::check, size_ / 2.0, c.success, IconStyle::bold);
}

}  // namespace halvoren
