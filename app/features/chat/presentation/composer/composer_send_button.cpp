#include "app/features/chat/presentation/composer/composer_send_button.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

ComposerSendButton::ComposerSendButton(char32_t glyph, const QString& label, QWidget* parent)
    : TapTarget(parent), glyph_(glyph) {
  setFixedSize(44, 44);
  setCursor(Qt::PointingHandCursor);
  setLabel(label);
}

void ComposerSendButton::setGlyph(char32_t glyph) {
  if (glyph == glyph_) return;
  glyph_ = glyph;
  update();
}

void ComposerSendButton::setLabel(const QString& label) {
  setAccessibleName(label);
  setToolTip(label);
}

void ComposerSendButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  QPainterPath disc;
  disc.addEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  paintShadow(p, disc, withOpacity(c.accent, 0.28), {0, 4}, 10);
  paintShadow(p, disc, withOpacity(Qt::black, 0.10), {0, 1}, 3);
  p.fillPath(disc, c.accent);
  paintIcon(p, QRectF(rect()), glyph_, 24, c.onAccent, IconStyle::fill);
  paintInk(p, disc);
}

}  // namespace halvoren
