// afterNextFrame: runs a callback once the window has drawn the frame in which something changed, so that
// a navigation started from a state listener does not land in the middle of that frame's rebuild.
//
//   timers_.push_back(afterNextFrame(*clock_, [this] { navigator->go(location); }));
//
// A zero-delay timer of the injected clock (tests fire it with FakeClock::advance(0ms)) that first sends the
// layouts and paints still waiting in the event queue: Qt posts a window's update request at a low priority, so
// without that a zero-delay timer may well run before the frame is drawn. Dropping the returned Timer cancels
// the callback. UI thread only.
#pragma once

#include "foundation/async/clock.h"

#include <functional>

namespace halvoren {

[[nodiscard]] foundation::Timer afterNextFrame(foundation::Clock& clock, std::function<void()> callback);

}  // namespace halvoren
