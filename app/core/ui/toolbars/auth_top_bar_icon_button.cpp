#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"

#include "app/core/theme/theme_lookup.h"

namespace halvoren {

AuthTopBarIconButton::AuthTopBarIconButton(char32_t icon, QString label, QWidget* parent)
    : RoundButton(icon, IconStyle::regular, parent) {
  setAccessibleName(label);
}

QColor AuthTopBarIconButton::fillColor() const { return neutralRoundButtonFill(this); }

QColor AuthTopBarIconButton::iconColor() const {
  const QColor label = kitColors(this).labelPrimary;
  return isEnabled() ? label : withOpacity(label, 0.4);
}

}  // namespace halvoren
