// HalvorenTheme: what a window paints with: its brightness, the four palettes and the text scale.
//
// The root view builds the light and the dark theme, picks one by the appearance's theme mode and installs it
// (theme_lookup.h); an elevated pane shows the raised copy of the theme in force.
//
//   auto theme = HalvorenTheme::dark();
//   theme.textScale = userScaledTextScale(1.0, appearance.fontScale);
//   setApplicationTheme(theme);
//
// An immutable value; copy freely, any thread. A palette left empty is a theme without that palette: asking a
// widget under it for that palette fails (MissingPaletteError), there is no fallback.
#pragma once

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/liquid_glass_colors.h"

#include <optional>

namespace halvoren {

enum class Brightness { light, dark };

// The app and kit palettes of a raised pane.
struct RaisedPalettes {
  HalvorenColors colors;
  KitPalette kitPalette;
};

// Every background one step up (dark theme only; the caller decides). Both palettes are read as they were
// before.
RaisedPalettes raisePalettes(const HalvorenColors& colors, const KitPalette& kitPalette);

struct HalvorenTheme {
  Brightness brightness = Brightness::light;
  std::optional<HalvorenColors> colors;
  std::optional<KitPalette> kitPalette;
  std::optional<LiquidGlassColors> liquidGlass;
  std::optional<KitColors> kit;
  // Factor applied to every text size (already clamped by the root view, see userScaledTextScale).
  double textScale = 1.0;

  static HalvorenTheme light();
  static HalvorenTheme dark();

  bool isDark() const { return brightness == Brightness::dark; }

  // The theme of an elevated pane: in the dark theme the app and kit palettes are raised, everything else
  // stays; the light theme is returned unchanged.
  HalvorenTheme raised() const;

  bool operator==(const HalvorenTheme&) const = default;
};

}  // namespace halvoren
