#include "app/core/motion/press_effect.h"

namespace halvoren {

double pressedScale(PressEffect effect) {
  switch (effect) {
    case PressEffect::shrink:
      return 0.97;
    case PressEffect::deepShrink:
      return 0.94;
    case PressEffect::grow:
      break;
  }
  return 1.18;
}

void requestHaptic(PressHaptic) {}

}  // namespace halvoren
