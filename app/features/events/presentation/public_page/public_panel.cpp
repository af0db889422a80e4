#include "app/features/events/presentation/public_page/public_panel.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

void PublicPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath shape = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
  p.fillPath(shape, kitColors(this).fillQuaternary);
  p.setPen(QPen(kitColors(this).separator, 1));
  p.drawPath(shape);
}

}  // namespace halvoren
