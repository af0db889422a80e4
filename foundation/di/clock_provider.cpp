#include "foundation/di/clock_provider.h"
#include "foundation/async/clock.h"

namespace halvoren::foundation {

const Provider<std::shared_ptr<Clock>> clockProvider = Provider<std::shared_ptr<Clock>>::keepAlive(
    QStringLiteral("clockProvider"),
    [](Ref&) -> std::shared_ptr<Clock> { return std::make_shared<SystemClock>(); });

}  // namespace halvoren::foundation
