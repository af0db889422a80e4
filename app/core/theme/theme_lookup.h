// The theme in force for a widget, and the three palette getters that controls paint with.
//
// A theme is installed on the application or on any widget; a widget uses the nearest one among itself and
// its ancestors, else the application's. An elevated pane (ElevatedPaneSurface) between the widget and that
// theme raises it once, however many elevated panes are nested.
//
//   setApplicationTheme(HalvorenTheme::dark());                 // the root view, on every theme change
//   void MyControl::paintEvent(QPaintEvent*) {
//     const auto c = colors(this);                               // HalvorenColors of the theme in force
//     const auto k = kitColors(this);                            // KitPalette
//   }
//
// UI thread only. The getters throw MissingPaletteError when no theme is installed or the theme in force
// lacks the palette: that is a programming error, there is no fallback palette. Palettes are returned by
// value, so a theme change during painting cannot leave a dangling reference.
#pragma once

#include "app/core/theme/halvoren_theme.h"

#include "foundation/async/error.h"

#include <memory>

class QWidget;

namespace halvoren {

class MissingPaletteError : public Error {
 public:
  using Error::Error;
};

// Installs `theme` for `scope` and its descendants and repaints them. An empty pointer removes it.
void setTheme(QWidget* scope, std::shared_ptr<const HalvorenTheme> theme);
inline void setTheme(QWidget* scope, HalvorenTheme theme) {
  setTheme(scope, std::make_shared<const HalvorenTheme>(std::move(theme)));
}
// Installs `theme` for every widget without a theme of its own and repaints all widgets.
void setApplicationTheme(HalvorenTheme theme);
// Removes the application's theme (tests).
void clearApplicationTheme();

// The theme in force for `widget` (raised inside an elevated pane). Throws MissingPaletteError without one.
std::shared_ptr<const HalvorenTheme> themeOf(const QWidget* widget);

HalvorenColors colors(const QWidget* widget);
KitPalette kitColors(const QWidget* widget);
KitColors kit(const QWidget* widget);
bool isDarkTheme(const QWidget* widget);

// Marks `widget` as an elevated pane surface: the themes of its descendants are raised. Used by
// ElevatedPaneSurface; other code asks isUnderElevatedPane.
void markElevatedPane(QWidget* widget);
// Whether `widget` or one of its ancestors is an elevated pane surface.
bool isUnderElevatedPane(const QWidget* widget);

// Repaints `root` and its descendants and asks their layouts to recompute sizes (after a theme or text scale
// change).
void refreshThemed(QWidget* root);

}  // namespace halvoren
