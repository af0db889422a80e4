#include "app/core/ui/glass/glass_action_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kRadius = 16;
constexpr double kIcon = 20;
constexpr double kGap = 4;
}  // namespace

GlassActionTile::GlassActionTile(char32_t icon, QString label, QWidget* parent)
    : TapTarget(parent),
      icon_(icon),
      label_(std::move(label)),
      press_(this, PressEffect::shrink, PressHaptic::selection) {
  setAccessibleName(label_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(60);
  callbacksChanged();
}

void GlassActionTile::callbacksChanged() { press_.setEnabled(isEnabled()); }

void GlassActionTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  press_.applyScale(p, rect());
  if (!isEnabled()) p.setOpacity(0.4);
  const auto shape = roundedRect(rect(), kRadius);
  p.fillPath(shape, kitColors(this).bgPrimaryElevated);
  paintInk(p, shape);
  const QColor accent = colors(this).accent;
  const QFont font = kitFont(this, TextStyles::caption);
  const double labelH = textHeight(label_, font, width() - 8, {.maxLines = 1, .wrap = false});
  const double top = (height() - kIcon - kGap - labelH) / 2;
  paintIcon(p, QRectF((width() - kIcon) / 2, top, kIcon, kIcon), icon_, kIcon, accent);
  drawText(p, QRectF(4, top + kIcon + kGap, width() - 8, labelH), label_, font, accent,
           {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false});
}

}  // namespace halvoren
