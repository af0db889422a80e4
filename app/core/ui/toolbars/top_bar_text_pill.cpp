#include "app/core/ui/toolbars/top_bar_text_pill.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/toolbars/round_button.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kTextPillHeight = 44;
constexpr double kPadH = 16;
}  // namespace

TopBarTextPill::TopBarTextPill(QString label, QWidget* parent) : TapTarget(parent), label_(std::move(label)) {
  setAccessibleName(label_);
  setKitShadow(this, KitShadow{QColor(0, 0, 0, 20), {0, 4}, 12});
}

QSize TopBarTextPill::sizeHint() const {
  const double w = textWidth(label_, kitFont(this, TextStyles::calloutSemibold)) + 2 * kPadH;
  return QSize(static_cast<int>(std::ceil(std::max(kTextPillHeight, w))), static_cast<int>(kTextPillHeight));
}

void TopBarTextPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.4);
  const auto shape = pillPath(rect());
  p.fillPath(shape, neutralRoundButtonFill(this));
  paintInk(p, shape);
  drawText(p, QRectF(rect()), label_, kitFont(this, TextStyles::calloutSemibold), colors(this).accent,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
}

}  // namespace halvoren
