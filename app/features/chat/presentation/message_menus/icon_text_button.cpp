#include "app/features/chat/presentation/message_menus/icon_text_button.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kIcon = 20;
constexpr double kGap = 10;
constexpr double kPad = 4;
constexpr double kDisabledOpacity = 0.4;

}  // namespace

IconTextButton::IconTextButton(char32_t glyph, QString label, QWidget* parent)
    : TapTarget(parent), glyph_(glyph), label_(std::move(label)) {
  setAccessibleName(label_);
}

QSize IconTextButton::sizeHint() const {
  return QSize(
      int(std::ceil(2 * kPad + kIcon + kGap + textWidth(label_, kitFont(this, TextStyles::body)) + 4)), 44);
}

void IconTextButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(kDisabledOpacity);
  const QColor accent = colors(this).accent;
  const QRectF box(rect());
  paintIcon(p, QRectF(kPad, (box.height() - kIcon) / 2, kIcon, kIcon), glyph_, kIcon, accent);
  const double left = kPad + kIcon + kGap;
  drawText(p, QRectF(left, 0, box.width() - left, box.height()), label_, kitFont(this, TextStyles::body),
           accent, {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  QPainterPath shape;
  shape.addRoundedRect(box, 12, 12);
  paintInk(p, shape);
}

}  // namespace halvoren
