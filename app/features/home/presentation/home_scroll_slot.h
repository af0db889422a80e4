// homeScrollSlot: the scroll-to-top list of a home slot's navigation item (for the module slot: of its
// module), the list that a second tap on the current tab scrolls back to its start.
//
//   homeScrollSlot(HomeSlot::chats, std::nullopt);          // HomeScrollSlot::chats
//   homeScrollSlot(HomeSlot::module, ModuleId::worship);    // HomeScrollSlot::songs
//
// Pure; any thread.
#pragma once

#include "app/core/ui/toolbars/scroll_to_top_registry.h"
#include "app/features/home/domain/home_slots.h"

#include <optional>

namespace halvoren {

// None for the module slot without a module and for a module without such a list.
std::optional<HomeScrollSlot> homeScrollSlot(HomeSlot slot, std::optional<ModuleId> module);

}  // namespace halvoren
