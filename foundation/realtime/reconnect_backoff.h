// ReconnectBackoff: the jittered exponential delay between reconnect (or resubscribe) attempts.
//
// The n-th consecutive attempt waits a random time between half and all of min·2ⁿ, never less than `min`
// and never more than `max`; reset() after a success starts again from `min`.
//
//   ReconnectBackoff backoff(500ms, 20s, random);
//   auto wait = backoff.next();     // 500 ms, then up to 1 s, 2 s, … capped at 20 s
//
// A plain value; not shared.
#pragma once

#include "foundation/async/duration.h"

#include <functional>

namespace halvoren::foundation {

class ReconnectBackoff {
 public:
  // `random` gives values in [0, 1); empty means QRandomGenerator.
  ReconnectBackoff(Duration min, Duration max, std::function<double()> random = {});

  Duration next();
  void reset() { attempt_ = 0; }
  int attempts() const { return attempt_; }

 private:
  Duration min_;
  Duration max_;
  std::function<double()> random_;
  int attempt_ = 0;
};

}  // namespace halvoren::foundation
