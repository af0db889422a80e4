#include "app/core/ui/buttons/primary_button.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/disabled_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/common/spinner.h"

#include <QtGui/QPainter>

namespace halvoren {

PrimaryButton::PrimaryButton(const QString& label, QWidget* parent) : FullWidthButton(parent, 24) {
  setLabel(label);
  styleChanged();
}

void PrimaryButton::styleChanged() {
  // Only an enabled button casts its shadow: black at 12 %, 8 px down, blur 40.
  setKitShadow(this, isEnabled() ? std::optional(KitShadow{QColor(0, 0, 0, 31), {0, 8}, 40}) : std::nullopt);
}

void PrimaryButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  pressable().applyScale(p, rect());
  const auto c = colors(this);
  spinner_->setStyle(c.onAccent, 2.5);
  const auto shape = pillPath(rect());
  const QColor fill = isEnabled() ? toneColor() : withOpacity(toneColor(), 0.4);
  p.fillPath(shape, fill);
  paintInk(p, shape);
  if (isLoading()) return;
  drawText(p, QRectF(rect()).adjusted(20, 0, -20, 0), label(), kitFont(this, TextStyles::headline),
           isEnabled() ? c.onAccent : disabledLabel(this, c.onAccent, fill),
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
}

}  // namespace halvoren
