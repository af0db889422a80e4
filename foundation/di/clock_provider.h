// clockProvider: the one clock of the running client. Everything that reads "now", waits or starts a timer
// takes it from here, so that tests override it with a FakeClock and run hours of timers instantly.
//
//   std::shared_ptr<Clock> clock = ref.watch(clockProvider);
//   ProviderContainer c({clockProvider.overrideWithValue(fakeClock)});   // tests
//
// UI thread only; lives as long as the container.
#pragma once

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren::foundation {

class Clock;

extern const Provider<std::shared_ptr<Clock>> clockProvider;

}  // namespace halvoren::foundation
