#include "foundation/async/duration_from_seconds.h"

#include <algorithm>
#include <cmath>

namespace halvoren::foundation {

Duration durationFromSeconds(double seconds) {
  if (std::isnan(seconds)) return Duration::zero();
  const double limit = std::chrono::duration<double>(kLongestDelay).count();
  const double whole = std::clamp(std::trunc(seconds), -limit, limit);
  return std::chrono::seconds(static_cast<qint64>(whole));
}

}  // namespace halvoren::foundation
