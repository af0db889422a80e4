// afterNextFrame: runs a callback once the window has drawn the frame in which something changed, so that
// a navigation started from a state listener does not land in the middle of that frame's rebuild.
//
//   timers_.push_back(afterNextFrame(*clock_, [this] { navigator->go(location); }));
//
// A zero-delay timer of the injected clock: Qt delivers the pending paint events before it fires, and tests
// fire it with FakeClock::advance(0ms). Dropping the returned Timer cancels the callback. UI thread only.
#pragma once

#include "foundation/async/clock.h"

#include <functional>

namespace halvoren {

[[nodiscard]] inline foundation::Timer afterNextFrame(foundation::Clock& clock,
                                                      std::function<void()> callback) {
  return clock.singleShot(foundation::Duration(0), std::move(callback));
}

}  // namespace halvoren
