#include "app/core/ui/toolbars/auth_top_bar_check_button.h"

#include "app/core/theme/theme_lookup.h"

namespace halvoren {

AuthTopBarCheckButton::AuthTopBarCheckButton(std::optional<QString> label, QWidget* parent)
    : RoundButton(Icons::check, IconStyle::bold, parent) {
  setAccessibleName(label.value_or(QStringLiteral("Submit")));
}

QColor AuthTopBarCheckButton::fillColor() const {
  const QColor accent = colors(this).accent;
  return isEnabled() ? accent : withOpacity(accent, 0.4);
}

QColor AuthTopBarCheckButton::iconColor() const { return colors(this).onAccent; }

}  // namespace halvoren
