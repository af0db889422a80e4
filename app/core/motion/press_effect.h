// How a pressed control reacts: its scale (PressEffect) and the haptic tick it asks for (PressHaptic).
//
//   Pressable press(this, PressEffect::shrink, PressHaptic::light);
//
// Plain enums and pure functions.
#pragma once

namespace halvoren {

// In declaration order with their pressed scale: shrink 0.97, deepShrink 0.94 (used by no control),
// grow 1.18.
enum class PressEffect { shrink, deepShrink, grow };

// The haptic kinds a press may ask for; `medium` is used by no control. All of them do nothing on desktop.
enum class PressHaptic { none, light, selection, medium };

double pressedScale(PressEffect effect);

// Asks the platform for a haptic tick. Desktop platforms have none, so this does nothing.
void requestHaptic(PressHaptic kind);

}  // namespace halvoren
