#include "app/core/ui/toolbars/scroll_to_top_registry_provider.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ScrollToTopRegistry>> scrollToTopRegistryProvider =
    foundation::Provider<std::shared_ptr<ScrollToTopRegistry>>::keepAlive(
        QStringLiteral("scrollToTopRegistryProvider"),
        [](foundation::Ref&) { return std::make_shared<ScrollToTopRegistry>(); });

}  // namespace halvoren
