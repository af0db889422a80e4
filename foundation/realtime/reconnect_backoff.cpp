#include "foundation/realtime/reconnect_backoff.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>

namespace halvoren::foundation {

ReconnectBackoff::ReconnectBackoff(Duration min, Duration max, std::function<double()> random)
    : min_(min), max_(std::max(min, max)), random_(std::move(random)) {}

Duration ReconnectBackoff::next() {
  const double r = random_ ? random_() : QRandomGenerator::global()->generateDouble();
  // Past 2^20 steps the cap has long been reached; stop doubling so the shift cannot overflow.
  const int step = std::min(attempt_, 20);
  ++attempt_;
  const double ceiling = std::min<double>(static_cast<double>(max_.count()),
                                          static_cast<double>(min_.count()) * static_cast<double>(1 << step));
  const double jittered = ceiling * (0.5 + 0.5 * std::clamp(r, 0.0, 1.0));
  const auto ms = static_cast<Duration::rep>(jittered);
  return std::clamp(Duration(ms), min_, max_);
}

}  // namespace halvoren::foundation
