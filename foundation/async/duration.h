// Duration: the one type for delays, timeouts and intervals, in milliseconds. Include this (not clock.h)
// where a timeout or a delay is only carried, so that the carrier does not depend on the clock.
//
//   foundation::Duration timeout = std::chrono::seconds(30);
//
// A value type; any thread.
#pragma once

#include <chrono>

namespace halvoren::foundation {

using Duration = std::chrono::milliseconds;

}  // namespace halvoren::foundation
