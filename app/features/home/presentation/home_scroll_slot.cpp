#include "app/features/home/presentation/home_scroll_slot.h"

namespace halvoren {

std::optional<HomeScrollSlot> homeScrollSlot(HomeSlot slot, std::optional<ModuleId> module) {
  switch (slot) {
    case HomeSlot::church:
      return HomeScrollSlot::church;
    case HomeSlot::contacts:
      return HomeScrollSlot::contacts;
    case HomeSlot::chats:
      return HomeScrollSlot::chats;
    case HomeSlot::module:
      break;
  }
  if (!module) return std::nullopt;
  switch (*module) {
    case ModuleId::settings:
      return HomeScrollSlot::settings;
    case ModuleId::worship:
      return HomeScrollSlot::songs;
    case ModuleId::smallGroups:
      return HomeScrollSlot::smallGroups;
    case ModuleId::ministries:
      return HomeScrollSlot::ministries;
    case ModuleId::tasks:
      return HomeScrollSlot::tasks;
    case ModuleId::membership:
      return HomeScrollSlot::membership;
    default:
      return std::nullopt;
  }
}

}  // namespace halvoren
