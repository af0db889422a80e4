#include "app/core/ui/common/kit_shadow.h"

#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QWidget>

namespace halvoren {

void setKitShadow(QWidget* widget, std::optional<KitShadow> shadow) {
  auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(widget->graphicsEffect());
  if (!shadow) {
    if (effect) effect->setEnabled(false);
    return;
  }
  if (!effect) {
    effect = new QGraphicsDropShadowEffect(widget);
    widget->setGraphicsEffect(effect);
  }
  effect->setColor(shadow->color);
  effect->setOffset(shadow->offset);
  effect->setBlurRadius(shadow->blur);
  effect->setEnabled(true);
}

}  // namespace halvoren
