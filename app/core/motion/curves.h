// Easing curves of the kit's animations beyond app/core/utils/easing.h (which holds easeOutCubic).
//
//   double v = flipped(easeOutBack)(t);     // the release of a pressed control, overshooting past rest
//
// Pure functions.
#pragma once

#include "app/core/utils/easing.h"

#include <functional>

namespace halvoren {

using Curve = std::function<double(double)>;

inline double linearCurve(double x) { return x; }

// x³: slow start, fast end.
inline double easeInCubic(double x) { return x * x * x; }

// Overshoots slightly past 1 before settling.
inline double easeOutBack(double x) {
  constexpr double c1 = 1.70158;
  constexpr double c3 = c1 + 1;
  const double r = x - 1;
  return 1 + c3 * r * r * r + c1 * r * r;
}

// The curve run backwards: 1 − f(1 − x).
inline Curve flipped(Curve curve) {
  return [curve = std::move(curve)](double x) { return 1.0 - curve(1.0 - x); };
}

}  // namespace halvoren
