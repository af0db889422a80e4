#include "app/core/search/presentation/search_glyph_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr int kSearchGlyphTileTile = 40;
constexpr double kRadius = 10;
constexpr double kIcon = 20;
}  // namespace

SearchGlyphTile::SearchGlyphTile(char32_t icon, QWidget* parent) : QWidget(parent), icon_(icon) {
  setFixedSize(kSearchGlyphTileTile, kSearchGlyphTileTile);
}

void SearchGlyphTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const KitPalette k = kitColors(this);
  p.fillPath(roundedRect(QRectF(rect()), kRadius), k.fillSecondary);
  paintIcon(p, QRectF(rect()), icon_, kIcon, k.labelSecondary);
}

}  // namespace halvoren
