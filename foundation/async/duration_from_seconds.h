// durationFromSeconds: a number of seconds from outside (a header, a realtime frame, a reply) as a Duration
// that is safe to add and convert.
//
// The fraction is dropped and the result limited to ±kLongestDelay, so that "retry after 1e300 s" neither
// overflows the conversion to milliseconds nor any sum built on it later (an instant, a timer's due time).
// NaN gives zero.
//
//   const Duration wait = durationFromSeconds(double(*parseWholeSeconds(header)));
//   const Duration ttl = durationFromSeconds(frame.at("ttl").get<double>());   // get<double> never overflows
//
// Pure; any thread.
#pragma once

#include "foundation/async/duration.h"

#include <chrono>

namespace halvoren::foundation {

// The longest delay the client computes from outside numbers: a hundred years.
inline constexpr Duration kLongestDelay = std::chrono::hours(24 * 365 * 100);

Duration durationFromSeconds(double seconds);

}  // namespace halvoren::foundation
