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

extern const foundation::Provider<std::shared_ptr<ScrollToTopRegistry>> scrollToTopRegistryProvider;

}  // namespace halvoren
