#include "app/core/ui/toolbars/top_bar_back_button.h"

#include "app/core/theme/theme_lookup.h"
#include "app/l10n/kit_strings.h"

#include <QtCore/QEvent>

namespace halvoren {

TopBarBackButton::TopBarBackButton(QWidget* parent) : RoundButton(Icons::caretLeft, IconStyle::bold, parent) {
  setObjectName(QStringLiteral("top-bar-back"));
  changeEvent(nullptr);
}

QColor TopBarBackButton::fillColor() const { return neutralRoundButtonFill(this); }

QColor TopBarBackButton::iconColor() const { return kitColors(this).labelPrimary; }

void TopBarBackButton::changeEvent(QEvent* event) {
  if (event) RoundButton::changeEvent(event);
  if (!event || event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange) {
    setAccessibleName(KitStrings::of(this).kitBack());
  }
}

}  // namespace halvoren
