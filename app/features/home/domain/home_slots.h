// The four slots of the home shell — the church tab, contacts, chats and the module slot — and what each
// slot (and each module in the module slot) means to its neighbours: the section location it publishes to
// global search, whether its master list can be pinned beside its detail, and the width of a centred module.
// The scroll-to-top list of its navigation item is the shell's (home_scroll_slot.h).
//
//   homeSectionLocation(HomeSlot::chats, std::nullopt);          // "/chat"
//   homeSectionLocation(HomeSlot::module, ModuleId::tasks);      // "/tasks"
//   moreSlotMaxWidth(ModuleId::membership);                      // 880
//
// Pure; any thread.
#pragma once

#include "app/features/home/domain/module_id.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class HomeSlot { church = 0, contacts = 1, chats = 2, module = 3 };

inline constexpr int kHomeSlotCount = 4;
inline constexpr int kDefaultHomeSlot = static_cast<int>(HomeSlot::chats);

// The section location of a slot (for the module slot: of its module; none without one).
std::optional<QString> homeSectionLocation(HomeSlot slot, std::optional<ModuleId> module);
// Whether the module's pane is a master-detail pane whose list can be pinned.
bool isPinnableModule(ModuleId id);
// Whether the module has a pane of its own rather than the placeholder (every pinnable module and
// membership).
bool hasModulePane(ModuleId id);
// The widest a centred module may be: 880 for small groups, ministries, membership, tasks and idea, else 600
// (also with no module).
int moreSlotMaxWidth(std::optional<ModuleId> module);

}  // namespace halvoren
