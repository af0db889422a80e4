#include "app/features/home/application/home_pane_registry.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<const HomePaneRegistry>> homePaneRegistryProvider =
    foundation::Provider<std::shared_ptr<const HomePaneRegistry>>::keepAlive(
        QStringLiteral("homePaneRegistryProvider"),
        [](foundation::Ref&) { return std::make_shared<const HomePaneRegistry>(); });

}  // namespace halvoren
