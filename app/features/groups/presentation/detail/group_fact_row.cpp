#include "app/features/groups/presentation/detail/group_fact_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kFactSide = 16;
constexpr double kFactTile = 30;
constexpr double kFactTileGap = 12;
constexpr double kFactVertical = 10;
constexpr double kFactLineGap = 2;
constexpr double kFactTrailing = 18;
constexpr double kFactTrailingGap = 10;

QColor tintColor(const QWidget* w, GroupFactTint tint) {
  const auto k = kitColors(w);
  switch (tint) {
    case GroupFactTint::blue:
      return k.blue;
    case GroupFactTint::purple:
      return k.purple;
    case GroupFactTint::green:
      return k.green;
    case GroupFactTint::orange:
      return k.orange;
  }
  return k.blue;
}

}  // namespace

GroupFactRow::GroupFactRow(char32_t glyph, GroupFactTint tint, QString label, QString value, int maxLines,
                           QWidget* parent)
    : TapTarget(parent),
      glyph_(glyph),
      tint_(tint),
      label_(std::move(label)),
      value_(std::move(value)),
      maxLines_(std::max(1, maxLines)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  if (!label_.isEmpty()) setAccessibleName(label_ + QStringLiteral(", ") + value_);
}

void GroupFactRow::setTrailingGlyph(std::optional<char32_t> glyph) {
  trailing_ = glyph;
  updateGeometry();
  update();
}

void GroupFactRow::setTileGlyphFilled(bool filled) {
  filled_ = filled;
  update();
}

double GroupFactRow::textWidthFor(double width) const {
  double w = width - 2 * kFactSide - kFactTile - kFactTileGap;
  if (trailing_) w -= kFactTrailing + kFactTrailingGap;
  return std::max(40.0, w);
}

int GroupFactRow::heightForWidth(int width) const {
  const QFont title = kitFont(this, TextStyles::body);
  const QFont value = kitFont(this, TextStyles::footnote);
  double h = QFontMetricsF(title).height() + kFactLineGap;
  h += textHeight(value_, value, textWidthFor(width), {.maxLines = maxLines_});
  return int(std::ceil(std::max(52.0, h + 2 * kFactVertical)));
}

void GroupFactRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), 0));
  const auto k = kitColors(this);
  const QRectF tile(kFactSide, (height() - kFactTile) / 2, kFactTile, kFactTile);
  p.fillPath(roundedRect(tile, 8), tintColor(this, tint_));
  paintIcon(p, tile, glyph_, 18, k.onColor, filled_ ? IconStyle::fill : IconStyle::regular);
  const QFont title = kitFont(this, TextStyles::body);
  const QFont value = kitFont(this, TextStyles::footnote);
  const double left = tile.right() + kFactTileGap;
  const double w = textWidthFor(width());
  const double titleH = QFontMetricsF(title).height();
  const double valueH = textHeight(value_, value, w, {.maxLines = maxLines_});
  double y = (height() - titleH - kFactLineGap - valueH) / 2;
  drawText(p, QRectF(left, y, w, titleH + 1), label(), title, k.labelPrimary, {.maxLines = 1, .wrap = false});
  y += titleH + kFactLineGap;
  drawText(p, QRectF(left, y, w, valueH + 1), value_, value, k.labelSecondary,
           {.maxLines = maxLines_, .wrap = maxLines_ > 1});
  if (trailing_) {
    const QRectF sign(width() - kFactSide - kFactTrailing, (height() - kFactTrailing) / 2, kFactTrailing,
                      kFactTrailing);
    paintIcon(p, sign, *trailing_, kFactTrailing, colors(this).accent);
  }
}

}  // namespace halvoren
