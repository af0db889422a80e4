#include "app/core/theme/liquid_glass_colors.h"

#include "app/core/theme/halvoren_colors.h"

namespace halvoren {

const LiquidGlassColors& LiquidGlassColors::light() {
  static const LiquidGlassColors palette{argb(0xFF404040), argb(0xFF8C8C8C), argb(0xFFD9D9D9),
                                         argb(0xFFEDEDED)};
  return palette;
}

const LiquidGlassColors& LiquidGlassColors::dark() {
  static const LiquidGlassColors palette{argb(0xFFBFBFBF), argb(0xFF737373), argb(0xFF262626),
                                         argb(0xFF121212)};
  return palette;
}

LiquidGlassColors LiquidGlassColors::lerp(const LiquidGlassColors* other, double t) const {
  if (!other) return *this;
  return {lerpColor(glassStrong, other->glassStrong, t), lerpColor(glassMedium, other->glassMedium, t),
          lerpColor(glassSoft, other->glassSoft, t), lerpColor(glassFaint, other->glassFaint, t)};
}

}  // namespace halvoren
