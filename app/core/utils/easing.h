// Easing curves and segment progress for hand-driven animations (a value in 0..1 from a controller's tick).
//
//   const double t = animation.progress();                 // 0..1 over the whole animation
//   const double fade = easeOutCubic(seg(t, 0.0, 0.4));    // the first 40 % eased, then held at 1
//
// Pure functions.
#pragma once

#include <algorithm>
#include <cassert>

namespace halvoren {

// 1 − (1 − x)³: fast start, gentle stop. Not clamped, so an overshooting input overshoots.
inline double easeOutCubic(double x) {
  const double rest = 1.0 - x;
  return 1.0 - rest * rest * rest;
}

// Progress of `t` through the segment [start, end], held at 0 before it and at 1 after it; this lets one
// progress value drive several staggered parts of an animation.
inline double seg(double t, double start, double end) {
  assert(end != start);
  return std::clamp((t - start) / (end - start), 0.0, 1.0);
}

}  // namespace halvoren
