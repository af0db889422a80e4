#include "app/core/ui/form/settings_icon_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

SettingsIconTile::SettingsIconTile(char32_t icon, QColor tileColor, std::optional<QColor> iconColor, int size,
                                   QWidget* parent)
    : QWidget(parent),
      icon_(icon),
      tileColor_(std::move(tileColor)),
      iconColor_(std::move(iconColor)),
      size_(size) {
  setFixedSize(size, size);
}

void SettingsIconTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Corner radius 7 and an 18 px icon in the 30 px tile, scaled with the tile.
  const double scale = size_ / 30.0;
  p.fillPath(roundedRect(rect(), 7 * scale), tileColor_);
  paintIcon(p, QRectF(rect()), icon_, 18 * scale, iconColor_.value_or(kitColors(this).onColor));
}

}  // namespace halvoren
