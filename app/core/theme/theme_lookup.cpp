#include "app/core/theme/theme_lookup.h"

#include "app/core/theme/kit_scroll_bar_style.h"

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

Q_DECLARE_METATYPE(std::shared_ptr<const halvoren::HalvorenTheme>)

namespace halvoren {

namespace {

constexpr char kThemeProperty[] = "halvorenTheme";
constexpr char kElevatedProperty[] = "halvorenElevatedPane";

using ThemePtr = std::shared_ptr<const HalvorenTheme>;

ThemePtr themeProperty(const QObject* object) {
  const QVariant value = object->property(kThemeProperty);
  return value.isValid() ? value.value<ThemePtr>() : nullptr;
}

bool isElevatedMarker(const QWidget* widget) { return widget->property(kElevatedProperty).toBool(); }

ThemePtr raisedIf(ThemePtr theme, bool raise) {
  if (!raise || !theme->isDark()) return theme;
  return std::make_shared<const HalvorenTheme>(theme->raised());
}

}  // namespace

void setTheme(QWidget* scope, std::shared_ptr<const HalvorenTheme> theme) {
  scope->setProperty(kThemeProperty, theme ? QVariant::fromValue(theme) : QVariant());
  refreshThemed(scope);
}

void setApplicationTheme(HalvorenTheme theme) {
  installKitScrollBarStyle();
  qApp->setProperty(kThemeProperty,
                    QVariant::fromValue(std::make_shared<const HalvorenTheme>(std::move(theme))));
  for (QWidget* widget : QApplication::topLevelWidgets()) refreshThemed(widget);
}

void clearApplicationTheme() { qApp->setProperty(kThemeProperty, QVariant()); }

std::shared_ptr<const HalvorenTheme> themeOf(const QWidget* widget) {
  bool raise = false;
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto theme = themeProperty(w)) return raisedIf(std::move(theme), raise);
    // A surface inside another elevated surface adds nothing: the outer one raises.
    if (!raise && isElevatedMarker(w) && !isUnderElevatedPane(w->parentWidget())) raise = true;
  }
  if (qApp) {
    if (auto theme = themeProperty(qApp)) return raisedIf(std::move(theme), raise);
  }
  throw MissingPaletteError(QStringLiteral("No theme is installed for this widget"));
}

HalvorenColors colors(const QWidget* widget) {
  auto theme = themeOf(widget);
  if (!theme->colors) throw MissingPaletteError(QStringLiteral("The theme in force has no HalvorenColors"));
  return *theme->colors;
}

KitPalette kitColors(const QWidget* widget) {
  auto theme = themeOf(widget);
  if (!theme->kitPalette) throw MissingPaletteError(QStringLiteral("The theme in force has no KitPalette"));
  return *theme->kitPalette;
}

KitColors kit(const QWidget* widget) {
  auto theme = themeOf(widget);
  if (!theme->kit) throw MissingPaletteError(QStringLiteral("The theme in force has no KitColors"));
  return *theme->kit;
}

bool isDarkTheme(const QWidget* widget) { return themeOf(widget)->isDark(); }

void markElevatedPane(QWidget* widget) {
  widget->setProperty(kElevatedProperty, true);
  refreshThemed(widget);
}

bool isUnderElevatedPane(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (isElevatedMarker(w)) return true;
  }
  return false;
}

void refreshThemed(QWidget* root) {
  root->updateGeometry();
  root->update();
  for (QWidget* child : root->findChildren<QWidget*>()) {
    child->updateGeometry();
    child->update();
  }
}

}  // namespace halvoren
