#include "app/core/theme/halvoren_theme.h"

namespace halvoren {

RaisedPalettes raisePalettes(const HalvorenColors& colors, const KitPalette& k) {
  KitPalette kit = k.copyWith({
      .bgPrimary = k.bgPrimaryElevated,
      .bgSecondary = k.bgSecondaryElevated,
      .bgTertiary = k.bgTertiaryElevated,
      .bgPrimaryElevated = k.bgSecondaryElevated,
      .bgSecondaryElevated = k.bgTertiaryElevated,
      .bgTertiaryElevated = colors.surfaceHighest,
      .bgGroupedPrimary = k.bgGroupedPrimaryElevated,
      .bgGroupedSecondary = k.bgGroupedSecondaryElevated,
      .bgGroupedTertiary = k.bgGroupedTertiaryElevated,
      .bgGroupedPrimaryElevated = k.bgGroupedSecondaryElevated,
      .bgGroupedSecondaryElevated = k.bgGroupedTertiaryElevated,
      .bgGroupedTertiaryElevated = colors.surfaceHighest,
  });
  HalvorenColors app = colors.copyWith({
      .background = k.bgGroupedPrimaryElevated,
      .card = k.bgTertiaryElevated,
      .surface = k.bgSecondaryElevated,
      .surfaceAlt = colors.surfaceHighest,
      .surfaceElevated = k.bgSecondaryElevated,
      .surfaceOverlay = k.bgTertiaryElevated,
  });
  return {std::move(app), std::move(kit)};
}

HalvorenTheme HalvorenTheme::light() {
  return {Brightness::light,          HalvorenColors::light(), KitPalette::light(),
          LiquidGlassColors::light(), KitColors::standard(),   1.0};
}

HalvorenTheme HalvorenTheme::dark() {
  return {Brightness::dark,          HalvorenColors::dark(), KitPalette::dark(),
          LiquidGlassColors::dark(), KitColors::standard(),  1.0};
}

HalvorenTheme HalvorenTheme::raised() const {
  if (!isDark() || !colors || !kitPalette) return *this;
  HalvorenTheme copy = *this;
  auto raisedPalettes = raisePalettes(*colors, *kitPalette);
  copy.colors = std::move(raisedPalettes.colors);
  copy.kitPalette = std::move(raisedPalettes.kitPalette);
  return copy;
}

}  // namespace halvoren
