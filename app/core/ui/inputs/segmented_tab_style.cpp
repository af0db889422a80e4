#include "app/core/ui/inputs/segmented_tab_style.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

QColor segmentedTrackColor(const QWidget* widget) { return kitColors(widget).fillTertiary; }

SegmentedTabDecoration segmentedTabDecoration(const QWidget* widget, double cornerRadius, bool selected) {
  if (!selected) return {QColor(0, 0, 0, 0), std::nullopt, cornerRadius};
  return {kitColors(widget).neutralLight, KitShadow{QColor(0, 0, 0, 20), {0, 1}, 4}, cornerRadius};
}

void paintSegmentedTab(QPainter& painter, const QWidget* widget, const QRectF& box, double cornerRadius,
                       bool selected) {
  const SegmentedTabDecoration d = segmentedTabDecoration(widget, cornerRadius, selected);
  if (d.fill.alpha() == 0 && !d.shadow) return;
  const auto shape = roundedRect(box, std::min(d.cornerRadius, std::min(box.width(), box.height()) / 2));
  if (d.shadow) paintShadow(painter, shape, d.shadow->color, d.shadow->offset, d.shadow->blur);
  painter.fillPath(shape, d.fill);
}

}  // namespace halvoren
