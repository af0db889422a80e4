// clockProvider: the one clock of the running client. Everything that reads "now", waits or starts a timer
// takes it from here, so that tests override it with a FakeClock and run hours of timers instantly.
//
//   std::shared_ptr<Clock> clock = ref.watch(clockProvider);
//   ProviderContainer c({clockProvider.overrideWithValue(fakeClock)});   // tests
//
// UI thread only; lives as long as the container.
#pragma once

#include "foundation/async/clock.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren::foundation {

inline const auto clockProvider = Provider<std::shared_ptr<Clock>>::keepAlive(
    QStringLiteral("clockProvider"),
    [](Ref&) -> std::shared_ptr<Clock> { return std::make_shared<SystemClock>(); });

}  // namespace halvoren::foundation
