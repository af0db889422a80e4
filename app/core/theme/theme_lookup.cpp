#include "app/core/theme/theme_lookup.h"

#include "app/core/theme/kit_scroll_bar_style.h"
#include "app/core/theme/qt_chrome_palette.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

using ThemePtr = std::shared_ptr<const HalvorenTheme>;

// What is installed on a widget: its theme and whether it is an elevated pane. Kept beside the widgets (not
// as QObject properties, whose lookup by name costs a meta-object search on every level of every paint) and
// read live on each lookup, so nothing can go stale when a theme changes or a widget moves to another parent.
struct ThemeMark {
  ThemePtr theme;
  bool elevated = false;
};

// Never destroyed: a widget that outlives the statics still removes its entry on destruction.
QHash<const QObject*, ThemeMark>& themeMarks() {
  static auto* marks = new QHash<const QObject*, ThemeMark>;
  return *marks;
}

ThemePtr& applicationThemeSlot() {
  static ThemePtr theme;
  return theme;
}

ThemeMark& themeMarkFor(QWidget* widget) {
  auto& marks = themeMarks();
  auto found = marks.find(widget);
  if (found != marks.end()) return *found;
  // The entry lives as long as the widget; a later widget at the same address starts without one.
  QObject::connect(widget, &QObject::destroyed, [widget] { themeMarks().remove(widget); });
  return *marks.insert(widget, {});
}

const ThemeMark* themeMarkOf(const QWidget* widget) {
  const auto& marks = themeMarks();
  const auto found = marks.constFind(widget);
  return found == marks.constEnd() ? nullptr : &*found;
}

bool isElevatedMarker(const QWidget* widget) {
  const ThemeMark* mark = themeMarkOf(widget);
  return mark && mark->elevated;
}

// The raised form of the last theme raised, so that paints inside an elevated pane do not build one each.
ThemePtr raisedIf(ThemePtr theme, bool raise) {
  if (!raise || !theme->isDark()) return theme;
  static std::weak_ptr<const HalvorenTheme> lastSource;
  static ThemePtr lastRaised;
  if (lastRaised && lastSource.lock() == theme) return lastRaised;
  lastRaised = std::make_shared<const HalvorenTheme>(theme->raised());
  lastSource = theme;
  return lastRaised;
}

}  // namespace

void setTheme(QWidget* scope, std::shared_ptr<const HalvorenTheme> theme) {
  themeMarkFor(scope).theme = std::move(theme);
  refreshThemed(scope);
}

void setApplicationTheme(HalvorenTheme theme) {
  installKitScrollBarStyle();
  applicationThemeSlot() = std::make_shared<const HalvorenTheme>(std::move(theme));
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    followKitPalette(widget);
    refreshThemed(widget);
  }
}

void clearApplicationTheme() { applicationThemeSlot().reset(); }

std::shared_ptr<const HalvorenTheme> themeOf(const QWidget* widget) {
  bool raise = false;
  const auto& marks = themeMarks();
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const auto found = marks.constFind(w);
    if (found == marks.constEnd()) continue;
    if (found->theme) return raisedIf(found->theme, raise);
    // A surface inside another elevated surface adds nothing: the outer one raises.
    if (!raise && found->elevated && !isUnderElevatedPane(w->parentWidget())) raise = true;
  }
  if (qApp) {
    if (const ThemePtr& theme = applicationThemeSlot()) return raisedIf(theme, raise);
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
  themeMarkFor(widget).elevated = true;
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
