#include "app/core/theme/kit_colors.h"

#include "app/core/theme/halvoren_colors.h"

namespace halvoren {

const KitColors& KitColors::standard() {
  static const KitColors palette{argb(0xE5F5FAFD), argb(0xFF55A4FF), argb(0x1AAAAAAA),
                                 argb(0xB2F4F7F9), argb(0xB226333D), argb(0x401659A7)};
  return palette;
}

KitColors KitColors::lerp(const KitColors* other, double t) const {
  if (!other) return *this;
  return {lerpColor(glassHighlight, other->glassHighlight, t),
          lerpColor(glassAccent, other->glassAccent, t),
          lerpColor(glassHairline, other->glassHairline, t),
          lerpColor(glassFillLight, other->glassFillLight, t),
          lerpColor(glassFillDark, other->glassFillDark, t),
          lerpColor(glassAccentTint, other->glassAccentTint, t)};
}

}  // namespace halvoren
