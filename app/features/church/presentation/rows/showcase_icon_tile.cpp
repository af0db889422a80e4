#include "app/features/church/presentation/rows/showcase_icon_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

ShowcaseIconTile::ShowcaseIconTile(char32_t icon, std::optional<QColor> color, int size, int radius,
                                   QWidget* parent)
    : QWidget(parent), icon_(icon), color_(std::move(color)), size_(size), radius_(radius) {
  setFixedSize(size, size);
}

void ShowcaseIconTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(roundedRect(rect(), radius_), color_.value_or(colors(this).accent));
  // White on any tile colour: the tile is always a saturated accent or a church's own colour.
  paintIcon(p, QRectF(rect()), icon_, 0.62 * size_, Qt::white);
}

}  // namespace halvoren
