#include "app/core/theme/qt_chrome_palette.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>

namespace halvoren {

QPalette qtChromePalette(const KitPalette& kit, const QColor& accent) {
  QPalette p;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, kit.bgPrimaryElevated);
    p.setColor(group, QPalette::WindowText, kit.labelPrimary);
    p.setColor(group, QPalette::Base, kit.bgSecondaryElevated);
    p.setColor(group, QPalette::AlternateBase, kit.bgTertiaryElevated);
    p.setColor(group, QPalette::Text, kit.labelPrimary);
    p.setColor(group, QPalette::PlaceholderText, kit.labelTertiary);
    p.setColor(group, QPalette::Button, kit.bgSecondaryElevated);
    p.setColor(group, QPalette::ButtonText, kit.labelPrimary);
    p.setColor(group, QPalette::BrightText, kit.onColor);
    p.setColor(group, QPalette::ToolTipBase, kit.bgTertiaryElevated);
    p.setColor(group, QPalette::ToolTipText, kit.labelPrimary);
    p.setColor(group, QPalette::Highlight, accent);
    p.setColor(group, QPalette::HighlightedText, kit.onColor);
    p.setColor(group, QPalette::Link, accent);
    p.setColor(group, QPalette::Light, kit.separatorOpaque);
    p.setColor(group, QPalette::Midlight, kit.separatorOpaque);
    p.setColor(group, QPalette::Mid, kit.separatorOpaque);
    p.setColor(group, QPalette::Dark, kit.separatorOpaque);
    p.setColor(group, QPalette::Shadow, kit.dimming);
  }
  p.setColor(QPalette::Disabled, QPalette::Window, kit.bgPrimaryElevated);
  p.setColor(QPalette::Disabled, QPalette::Base, kit.bgSecondaryElevated);
  p.setColor(QPalette::Disabled, QPalette::Button, kit.bgSecondaryElevated);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, kit.labelTertiary);
  return p;
}

void followKitPalette(QWidget* widget) {
  if (!widget || !widget->isWindow()) return;
  if (!qobject_cast<QMenu*>(widget) && !qobject_cast<QDialog*>(widget)) return;
  std::shared_ptr<const HalvorenTheme> theme;
  try {
    theme = themeOf(widget);
  } catch (const MissingPaletteError&) {
    return;
  }
  if (!theme->kitPalette || !theme->colors) return;
  const QPalette palette = qtChromePalette(*theme->kitPalette, theme->colors->accent);
  if (widget->palette() != palette) widget->setPalette(palette);
}

}  // namespace halvoren
