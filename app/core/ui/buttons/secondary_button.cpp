#include "app/core/ui/buttons/secondary_button.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/disabled_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"

#include <QtGui/QPainter>

namespace halvoren {

SecondaryButton::SecondaryButton(const QString& label, QWidget* parent) : FullWidthButton(parent, 22) {
  setLabel(label);
}

void SecondaryButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  pressable().applyScale(p, rect());
  const QColor tone = toneColor();
  spinner_->setStyle(tone, 2.5);
  const auto shape = pillPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  paintInk(p, shape);
  p.setPen(QPen(isEnabled() ? tone : withOpacity(tone, 0.4), 1));
  p.drawPath(shape);
  if (isLoading()) return;
  drawText(p, QRectF(rect()).adjusted(20, 0, -20, 0), label(), kitFont(this, TextStyles::headline),
           isEnabled() ? tone : disabledLabel(this, tone),
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
}

}  // namespace halvoren
