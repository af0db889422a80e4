#include "app/core/theme/kit_palette.h"

#include "app/core/theme/halvoren_colors.h"

#include <iterator>

namespace halvoren {

namespace {

KitPalette makeLightPalette() {
  KitPalette p;
  p.bgPrimary = argb(0xFFFFFFFF);
  p.bgSecondary = argb(0xFFF2F2F7);
  p.bgTertiary = argb(0xFFFFFFFF);
  p.bgPrimaryElevated = argb(0xFFFFFFFF);
  p.bgSecondaryElevated = argb(0xFFF2F2F7);
  p.bgTertiaryElevated = argb(0xFFFFFFFF);
  p.bgGroupedPrimary = argb(0xFFF2F2F7);
  p.bgGroupedSecondary = argb(0xFFFFFFFF);
  p.bgGroupedTertiary = argb(0xFFF2F2F7);
  p.bgGroupedPrimaryElevated = argb(0xFFF2F2F7);
  p.bgGroupedSecondaryElevated = argb(0xFFFFFFFF);
  p.bgGroupedTertiaryElevated = argb(0xFFF2F2F7);
  p.red = argb(0xFFFF383C);
  p.orange = argb(0xFFFF8D28);
  p.yellow = argb(0xFFFFCC00);
  p.green = argb(0xFF34C759);
  p.mint = argb(0xFF00C8B3);
  p.teal = argb(0xFF00C3D0);
  p.cyan = argb(0xFF00C0E8);
  p.blue = argb(0xFF0088FF);
  p.indigo = argb(0xFF6155F5);
  p.purple = argb(0xFFCB30E0);
  p.pink = argb(0xFFFF2D55);
  p.brown = argb(0xFFAC7F5E);
  p.fillPrimary = argb(0x33787878);
  p.fillSecondary = argb(0x29787880);
  p.fillTertiary = argb(0x1F767680);
  p.fillQuaternary = argb(0x14747480);
  p.borderStrong = argb(0xFFCCCCCC);
  p.fillMuted = argb(0xFFEDEDED);
  p.onColor = argb(0xFFFFFFFF);
  p.gray = argb(0xFF8E8E93);
  p.gray2 = argb(0xFFAEAEB2);
  p.gray3 = argb(0xFFC7C7CC);
  p.gray5 = argb(0xFFE5E5EA);
  p.labelPrimary = argb(0xFF000000);
  p.labelSecondary = argb(0x993C3C43);
  p.labelTertiary = argb(0x4D3C3C43);
  p.labelQuaternary = argb(0x2E3C3C43);
  p.textStrong = argb(0xFF333333);
  p.textMuted = argb(0xFF999999);
  p.labelFaint = argb(0xFFBFBFBF);
  p.separatorOpaque = argb(0xFFC6C6C8);
  p.separator = argb(0x1F000000);
  p.fillSubtle = argb(0xFFE6E6E6);
  p.dimming = argb(0x3B29293A);
  p.redAlpha50 = argb(0x80FF383C);
  p.redAlpha20 = argb(0x33FF383C);
  p.redAlpha14 = argb(0x24FF383C);
  p.neutralMid = argb(0xFF595959);
  p.neutralDeep = argb(0xFF141414);
  p.neutralLight = argb(0xFFFFFFFF);
  return p;
}

KitPalette makeDarkPalette() {
  KitPalette p;
  p.bgPrimary = argb(0xFF000000);
  p.bgSecondary = argb(0xFF1C1C1E);
  p.bgTertiary = argb(0xFF2C2C2E);
  p.bgPrimaryElevated = argb(0xFF1C1C1E);
  p.bgSecondaryElevated = argb(0xFF2C2C2E);
  p.bgTertiaryElevated = argb(0xFF3A3A3C);
  p.bgGroupedPrimary = argb(0xFF000000);
  p.bgGroupedSecondary = argb(0xFF1C1C1E);
  p.bgGroupedTertiary = argb(0xFF2C2C2E);
  p.bgGroupedPrimaryElevated = argb(0xFF1C1C1E);
  p.bgGroupedSecondaryElevated = argb(0xFF2C2C2E);
  p.bgGroupedTertiaryElevated = argb(0xFF3A3A3C);
  p.red = argb(0xFFFF4245);
  p.orange = argb(0xFFFF9230);
  p.yellow = argb(0xFFFFD600);
  p.green = argb(0xFF30D158);
  p.mint = argb(0xFF00DAC3);
  p.teal = argb(0xFF00D2E0);
  p.cyan = argb(0xFF3CD3FE);
  p.blue = argb(0xFF0091FF);
  p.indigo = argb(0xFF6B5DFF);
  p.purple = argb(0xFFDB34F2);
  p.pink = argb(0xFFFF375F);
  p.brown = argb(0xFFB78A66);
  p.fillPrimary = argb(0x5C787880);
  p.fillSecondary = argb(0x52787880);
  p.fillTertiary = argb(0x3D767680);
  p.fillQuaternary = argb(0x2E767680);
  p.borderStrong = argb(0xFF333333);
  p.fillMuted = argb(0xFF121212);
  p.onColor = argb(0xFFFFFFFF);
  p.gray = argb(0xFF8E8E93);
  p.gray2 = argb(0xFF636366);
  p.gray3 = argb(0xFF48484A);
  p.gray5 = argb(0xFF2C2C2E);
  p.labelPrimary = argb(0xFFFFFFFF);
  p.labelSecondary = argb(0x99EBEBF5);
  p.labelTertiary = argb(0x4DEBEBF5);
  p.labelQuaternary = argb(0x29EBEBF5);
  p.textStrong = argb(0xFFFFFFFF);
  p.textMuted = argb(0xFF999999);
  p.labelFaint = argb(0xFF404040);
  p.separatorOpaque = argb(0xFF38383A);
  p.separator = argb(0x2BFFFFFF);
  p.fillSubtle = argb(0xFF1A1A1A);
  p.dimming = argb(0x8F121212);
  p.redAlpha50 = argb(0x80FF4245);
  p.redAlpha20 = argb(0x33FF4245);
  p.redAlpha14 = argb(0x24FF4245);
  p.neutralMid = argb(0xFFA6A6A6);
  p.neutralDeep = argb(0xFF454545);
  p.neutralLight = argb(0xFF6C6C71);
  return p;
}

KitPalette makeLightHighContrast() {
  // The same palette with stronger fills, labels and hues.
  KitPalette p = makeLightPalette();
  p.bgSecondary = argb(0xFFEBEBEF);
  p.bgSecondaryElevated = argb(0xFFEBEBEF);
  p.bgGroupedPrimary = argb(0xFFEBEBEF);
  p.bgGroupedTertiary = argb(0xFFEBEBEF);
  p.bgGroupedPrimaryElevated = argb(0xFFEBEBEF);
  p.bgGroupedTertiaryElevated = argb(0xFFEBEBEF);
  p.red = argb(0xFFE9152D);
  p.orange = argb(0xFFC55300);
  p.yellow = argb(0xFFA16A00);
  p.green = argb(0xFF008932);
  p.mint = argb(0xFF008575);
  p.teal = argb(0xFF008198);
  p.cyan = argb(0xFF007EAE);
  p.blue = argb(0xFF1E6EF4);
  p.indigo = argb(0xFF564ADE);
  p.purple = argb(0xFFB02FC2);
  p.pink = argb(0xFFE7124D);
  p.brown = argb(0xFF956D51);
  p.fillPrimary = argb(0x47787878);
  p.fillSecondary = argb(0x3D787880);
  p.fillTertiary = argb(0x33767680);
  p.fillQuaternary = argb(0x29747480);
  p.gray = argb(0xFF6C6C70);
  p.gray3 = argb(0xFFC7C7CB);
  p.gray5 = argb(0xFFE5E5E9);
  p.labelSecondary = argb(0xCC3C3C43);
  p.labelTertiary = argb(0xB23C3C43);
  p.labelQuaternary = argb(0x8C3C3C43);
  p.redAlpha50 = argb(0x80E9152D);
  p.redAlpha20 = argb(0x33E9152D);
  p.redAlpha14 = argb(0x24E9152D);
  return p;
}

KitPalette makeDarkHighContrast() {
  // The same palette with stronger fills, labels and hues.
  KitPalette p = makeDarkPalette();
  p.bgSecondary = argb(0xFF242426);
  p.bgTertiary = argb(0xFF363638);
  p.bgPrimaryElevated = argb(0xFF242426);
  p.bgSecondaryElevated = argb(0xFF363638);
  p.bgGroupedSecondary = argb(0xFF242426);
  p.bgGroupedTertiary = argb(0xFF363638);
  p.bgGroupedPrimaryElevated = argb(0xFF242426);
  p.bgGroupedSecondaryElevated = argb(0xFF363638);
  p.red = argb(0xFFFF6165);
  p.orange = argb(0xFFFFA056);
  p.yellow = argb(0xFFFEDF43);
  p.green = argb(0xFF4AE968);
  p.mint = argb(0xFF54DFCB);
  p.teal = argb(0xFF3BDDEC);
  p.cyan = argb(0xFF6DD9FF);
  p.blue = argb(0xFF5CB8FF);
  p.indigo = argb(0xFFA7AAFF);
  p.purple = argb(0xFFEA8DFF);
  p.pink = argb(0xFFFF8AC4);
  p.brown = argb(0xFFDBA679);
  p.fillPrimary = argb(0x70787880);
  p.fillSecondary = argb(0x66787880);
  p.fillTertiary = argb(0x52767680);
  p.fillQuaternary = argb(0x42767680);
  p.gray = argb(0xFFAEAEB2);
  p.gray2 = argb(0xFF545456);
  p.gray3 = argb(0xFF444446);
  p.gray5 = argb(0xFF242426);
  p.labelSecondary = argb(0xB2EBEBF5);
  p.labelTertiary = argb(0x8CEBEBF5);
  p.labelQuaternary = argb(0x66EBEBF5);
  p.redAlpha50 = argb(0x80FF6165);
  p.redAlpha20 = argb(0x33FF6165);
  p.redAlpha14 = argb(0x24FF6165);
  return p;
}
constexpr QColor KitPalette::*kPaletteFields[] = {
    &KitPalette::bgPrimary,
    &KitPalette::bgSecondary,
    &KitPalette::bgTertiary,
    &KitPalette::bgPrimaryElevated,
    &KitPalette::bgSecondaryElevated,
    &KitPalette::bgTertiaryElevated,
    &KitPalette::bgGroupedPrimary,
    &KitPalette::bgGroupedSecondary,
    &KitPalette::bgGroupedTertiary,
    &KitPalette::bgGroupedPrimaryElevated,
    &KitPalette::bgGroupedSecondaryElevated,
    &KitPalette::bgGroupedTertiaryElevated,
    &KitPalette::red,
    &KitPalette::orange,
    &KitPalette::yellow,
    &KitPalette::green,
    &KitPalette::mint,
    &KitPalette::teal,
    &KitPalette::cyan,
    &KitPalette::blue,
    &KitPalette::indigo,
    &KitPalette::purple,
    &KitPalette::pink,
    &KitPalette::brown,
    &KitPalette::fillPrimary,
    &KitPalette::fillSecondary,
    &KitPalette::fillTertiary,
    &KitPalette::fillQuaternary,
    &KitPalette::borderStrong,
    &KitPalette::fillMuted,
    &KitPalette::onColor,
    &KitPalette::gray,
    &KitPalette::gray2,
    &KitPalette::gray3,
    &KitPalette::gray5,
    &KitPalette::labelPrimary,
    &KitPalette::labelSecondary,
    &KitPalette::labelTertiary,
    &KitPalette::labelQuaternary,
    &KitPalette::textStrong,
    &KitPalette::textMuted,
    &KitPalette::labelFaint,
    &KitPalette::separatorOpaque,
    &KitPalette::separator,
    &KitPalette::fillSubtle,
    &KitPalette::dimming,
    &KitPalette::redAlpha50,
    &KitPalette::redAlpha20,
    &KitPalette::redAlpha14,
    &KitPalette::neutralMid,
    &KitPalette::neutralDeep,
    &KitPalette::neutralLight,
};
static_assert(std::size(kPaletteFields) == 52);

}  // namespace

const KitPalette& KitPalette::light() {
  static const KitPalette palette = makeLightPalette();
  return palette;
}

const KitPalette& KitPalette::dark() {
  static const KitPalette palette = makeDarkPalette();
  return palette;
}

const KitPalette& KitPalette::lightHighContrast() {
  static const KitPalette palette = makeLightHighContrast();
  return palette;
}

const KitPalette& KitPalette::darkHighContrast() {
  static const KitPalette palette = makeDarkHighContrast();
  return palette;
}

KitPalette KitPalette::copyWith(const Backgrounds& r) const {
  KitPalette copy = *this;
  if (r.bgPrimary) copy.bgPrimary = *r.bgPrimary;
  if (r.bgSecondary) copy.bgSecondary = *r.bgSecondary;
  if (r.bgTertiary) copy.bgTertiary = *r.bgTertiary;
  if (r.bgPrimaryElevated) copy.bgPrimaryElevated = *r.bgPrimaryElevated;
  if (r.bgSecondaryElevated) copy.bgSecondaryElevated = *r.bgSecondaryElevated;
  if (r.bgTertiaryElevated) copy.bgTertiaryElevated = *r.bgTertiaryElevated;
  if (r.bgGroupedPrimary) copy.bgGroupedPrimary = *r.bgGroupedPrimary;
  if (r.bgGroupedSecondary) copy.bgGroupedSecondary = *r.bgGroupedSecondary;
  if (r.bgGroupedTertiary) copy.bgGroupedTertiary = *r.bgGroupedTertiary;
  if (r.bgGroupedPrimaryElevated) copy.bgGroupedPrimaryElevated = *r.bgGroupedPrimaryElevated;
  if (r.bgGroupedSecondaryElevated) copy.bgGroupedSecondaryElevated = *r.bgGroupedSecondaryElevated;
  if (r.bgGroupedTertiaryElevated) copy.bgGroupedTertiaryElevated = *r.bgGroupedTertiaryElevated;
  return copy;
}

KitPalette KitPalette::lerp(const KitPalette* other, double t) const {
  return lerpPaletteFields(*this, other, t, kPaletteFields);
}

QColor KitPalette::seededHue(qint64 seed) const {
  // Unsigned magnitude: |INT64_MIN| does not fit in a qint64.
  const quint64 magnitude = seed < 0 ? 0 - static_cast<quint64>(seed) : static_cast<quint64>(seed);
  const QColor KitPalette::*hues[] = {&KitPalette::blue,   &KitPalette::green,  &KitPalette::orange,
                                      &KitPalette::pink,   &KitPalette::purple, &KitPalette::teal,
                                      &KitPalette::indigo, &KitPalette::red,    &KitPalette::mint,
                                      &KitPalette::cyan,   &KitPalette::brown,  &KitPalette::yellow};
  return this->*hues[magnitude % 12];
}

}  // namespace halvoren
