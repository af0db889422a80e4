#include "app/core/ui/inputs/search_pill.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kSearchPillPadX = 12;
constexpr double kGlyph = 20;
constexpr double kSearchPillGap = 6;
constexpr double kActiveBorder = 1.5;
}  // namespace

void paintSearchPill(QPainter& painter, const QWidget* widget, const QRectF& box, bool active) {
  const auto k = kitColors(widget);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (active) {
    const QRectF inner =
        box.adjusted(kActiveBorder / 2, kActiveBorder / 2, -kActiveBorder / 2, -kActiveBorder / 2);
    const auto shape = pillPath(inner);
    painter.fillPath(shape, k.bgPrimary);
    painter.setPen(QPen(colors(widget).accent, kActiveBorder));
    painter.drawPath(shape);
  } else {
    painter.fillPath(pillPath(box), k.gray5);
  }
  const QRectF glyph(box.left() + kSearchPillPadX, box.center().y() - kGlyph / 2, kGlyph, kGlyph);
  paintIcon(painter, glyph, Icons::magnifyingGlass, kGlyph, k.labelSecondary);
  painter.restore();
}

QRectF searchPillContentBox(const QRectF& box) {
  return box.adjusted(kSearchPillPadX + kGlyph + kSearchPillGap, 0, -kSearchPillPadX, 0);
}

}  // namespace halvoren
