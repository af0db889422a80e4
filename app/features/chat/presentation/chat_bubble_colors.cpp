#include "app/features/chat/presentation/chat_bubble_colors.h"

#include "app/core/theme/color_contrast.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"

namespace halvoren {

namespace {

constexpr double kReadableContrast = 2.0;

bool isDarkFill(const QColor& fill) { return relativeLuminance(fill) < 0.4; }

QColor inkOn(const QColor& fill) { return isDarkFill(fill) ? QColor(Qt::white) : QColor(Qt::black); }

QColor readableAccent(const QColor& accent, const QColor& fill) {
  return contrastRatio(accent, fill) >= kReadableContrast ? accent : inkOn(fill);
}

}  // namespace

ChatPalette ChatPalette::ofBrightness(bool dark) {
  return dark ? ChatPalette{argb(0xFFA349E5), argb(0xFF26333D)}
              : ChatPalette{argb(0xFFEFE7FB), argb(0xFFFFFFFF)};
}

ChatPalette ChatPalette::of(const QWidget* view) { return ofBrightness(isDarkTheme(view)); }

MetaRowColors MetaRowColors::resolve(const QColor& accent, const QColor& fill) {
  const QColor ink = inkOn(fill);
  return {withOpacity(ink, 0.55), withOpacity(ink, 0.55), readableAccent(accent, fill)};
}

ReactionPillColors ReactionPillColors::resolve(const QColor& accent, const QColor& fill, bool reactedByMe) {
  if (reactedByMe) {
    const QColor tint = readableAccent(accent, fill);
    return {compositeOver(withOpacity(tint, 0.18), fill), withOpacity(tint, 0.55), tint};
  }
  const QColor ink = inkOn(fill);
  return {compositeOver(withOpacity(ink, 0.06), fill), withOpacity(ink, 0.12), withOpacity(ink, 0.7)};
}

}  // namespace halvoren
