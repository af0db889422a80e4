#include "app/core/theme/halvoren_colors.h"

#include "app/core/theme/feedback_kind.h"

#include <cmath>

namespace halvoren {

namespace {

HalvorenColors makeLight() {
  HalvorenColors c;
  c.background = argb(0xFFF2F2F7);
  c.surface = argb(0xFFFFFFFF);
  c.surfaceAlt = argb(0xFFEDEDED);
  c.surfaceElevated = argb(0xFFFFFFFF);
  c.card = argb(0xFFFFFFFF);
  c.surfaceOverlay = argb(0xFFFFFFFF);
  c.surfaceHighest = argb(0xFFEDEDED);
  c.accent = argb(0xFF6E4FE0);
  c.textPrimary = argb(0xFF000000);
  c.textSecondary = argb(0xFF8E8E93);
  c.onAccent = argb(0xFFFFFFFF);
  c.textTertiary = argb(0xFF737373);
  c.textDisabled = argb(0xFFC7C7CC);
  c.border = argb(0xFFE0E0E0);
  c.icon = argb(0xFF000000);
  c.destructive = argb(0xFFFF3B30);
  c.accentDeep = argb(0xFF1E1B58);
  c.gold = argb(0xFFE2A94A);
  c.onGold = argb(0xFFFFFFFF);
  c.error = argb(0xFFE5484D);
  c.errorSurface = argb(0xFFFDF1F1);
  c.success = argb(0xFF22C55E);
  c.successSurface = argb(0xFFE8F9EE);
  c.info = argb(0xFF0088FF);
  c.infoSurface = argb(0xFFE5F2FF);
  c.warning = argb(0xFFFF8D28);
  c.warningSurface = argb(0xFFFFF1E5);
  return c;
}

HalvorenColors makeDark() {
  HalvorenColors c;
  c.background = argb(0xFF000000);
  c.surface = argb(0xFF1C1C1E);
  c.surfaceAlt = argb(0xFF3A3A3C);
  c.surfaceElevated = argb(0xFF1C1C1E);
  c.card = argb(0xFF2C2C2E);
  c.surfaceOverlay = argb(0xFF2C2C2E);
  c.surfaceHighest = argb(0xFF48484A);
  c.accent = argb(0xFF9B82FF);
  c.textPrimary = argb(0xFFFFFFFF);
  c.textSecondary = argb(0xFF8E8E93);
  c.onAccent = argb(0xFFFFFFFF);
  c.textTertiary = argb(0xFF8E8E93);
  c.textDisabled = argb(0xFF636366);
  c.border = argb(0xFF38383A);
  c.icon = argb(0xFFD1D1D6);
  c.destructive = argb(0xFFFF453A);
  c.accentDeep = argb(0xFF373282);
  c.gold = argb(0xFFE2A94A);
  c.onGold = argb(0xFFFFFFFF);
  c.error = argb(0xFFFF6B70);
  c.errorSurface = argb(0xFF3D1618);
  c.success = argb(0xFF4ADE80);
  c.successSurface = argb(0xFF0F2818);
  c.info = argb(0xFF0091FF);
  c.infoSurface = argb(0xFF0F2238);
  c.warning = argb(0xFFFF9230);
  c.warningSurface = argb(0xFF3A2412);
  return c;
}

// Every colour field, so that lerp cannot miss one when a field is added.
constexpr QColor HalvorenColors::*kFields[] = {
    &HalvorenColors::background,      &HalvorenColors::surface,        &HalvorenColors::surfaceAlt,
    &HalvorenColors::surfaceElevated, &HalvorenColors::card,           &HalvorenColors::surfaceOverlay,
    &HalvorenColors::surfaceHighest,  &HalvorenColors::accent,         &HalvorenColors::textPrimary,
    &HalvorenColors::textSecondary,   &HalvorenColors::onAccent,       &HalvorenColors::textTertiary,
    &HalvorenColors::textDisabled,    &HalvorenColors::border,         &HalvorenColors::icon,
    &HalvorenColors::destructive,     &HalvorenColors::accentDeep,     &HalvorenColors::gold,
    &HalvorenColors::onGold,          &HalvorenColors::error,          &HalvorenColors::errorSurface,
    &HalvorenColors::success,         &HalvorenColors::successSurface, &HalvorenColors::info,
    &HalvorenColors::infoSurface,     &HalvorenColors::warning,        &HalvorenColors::warningSurface,
};
static_assert(std::size(kFields) == 27);

int lerpChannel(int a, int b, double t) {
  return std::clamp(static_cast<int>(std::lround(a + (b - a) * t)), 0, 255);
}

}  // namespace

const HalvorenColors& HalvorenColors::light() {
  static const HalvorenColors palette = makeLight();
  return palette;
}

const HalvorenColors& HalvorenColors::dark() {
  static const HalvorenColors palette = makeDark();
  return palette;
}

HalvorenColors HalvorenColors::copyWith(const Surfaces& replaced) const {
  HalvorenColors copy = *this;
  if (replaced.background) copy.background = *replaced.background;
  if (replaced.card) copy.card = *replaced.card;
  if (replaced.surface) copy.surface = *replaced.surface;
  if (replaced.surfaceAlt) copy.surfaceAlt = *replaced.surfaceAlt;
  if (replaced.surfaceElevated) copy.surfaceElevated = *replaced.surfaceElevated;
  if (replaced.surfaceOverlay) copy.surfaceOverlay = *replaced.surfaceOverlay;
  return copy;
}

HalvorenColors HalvorenColors::lerp(const HalvorenColors* other, double t) const {
  return lerpPaletteFields(*this, other, t, kFields);
}

QColor HalvorenColors::toneOf(FeedbackKind kind) const {
  switch (kind) {
    case FeedbackKind::error:
      return error;
    case FeedbackKind::warning:
      return warning;
    case FeedbackKind::success:
      return success;
    case FeedbackKind::info:
      break;
  }
  return info;
}

QColor HalvorenColors::surfaceOf(FeedbackKind kind) const {
  switch (kind) {
    case FeedbackKind::error:
      return errorSurface;
    case FeedbackKind::warning:
      return warningSurface;
    case FeedbackKind::success:
      return successSurface;
    case FeedbackKind::info:
      break;
  }
  return infoSurface;
}

QColor lerpColor(const QColor& a, const QColor& b, double t) {
  const QRgb x = a.rgba();
  const QRgb y = b.rgba();
  return QColor::fromRgba(qRgba(lerpChannel(qRed(x), qRed(y), t), lerpChannel(qGreen(x), qGreen(y), t),
                                lerpChannel(qBlue(x), qBlue(y), t), lerpChannel(qAlpha(x), qAlpha(y), t)));
}

QColor withOpacity(const QColor& color, double opacity) {
  QColor result = color;
  result.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
  return result;
}

}  // namespace halvoren
