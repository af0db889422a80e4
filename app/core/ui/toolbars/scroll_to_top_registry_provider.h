// scrollToTopRegistryProvider: the one scroll-to-top registry of a container, created empty.
//
//   auto registry = ref.read(scrollToTopRegistryProvider);
//   registry->scrollToTop(HomeScrollSlot::chats);
//
// UI thread only.
#pragma once

#include "app/core/ui/toolbars/scroll_to_top_registry.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

inline const auto scrollToTopRegistryProvider =
    foundation::Provider<std::shared_ptr<ScrollToTopRegistry>>::keepAlive(
        QStringLiteral("scrollToTopRegistryProvider"),
        [](foundation::Ref&) { return std::make_shared<ScrollToTopRegistry>(); });

}  // namespace halvoren
