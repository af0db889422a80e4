#include "app/features/home/domain/home_slots.h"

namespace halvoren {

std::optional<QString> homeSectionLocation(HomeSlot slot, std::optional<ModuleId> module) {
  switch (slot) {
    case HomeSlot::church:
      return std::nullopt;
    case HomeSlot::contacts:
      return QStringLiteral("/contacts");
    case HomeSlot::chats:
      return QStringLiteral("/chat");
    case HomeSlot::module:
      break;
  }
  if (!module) return std::nullopt;
  switch (*module) {
    case ModuleId::settings:
      return QStringLiteral("/settings");
    case ModuleId::worship:
      return QStringLiteral("/songs");
    case ModuleId::smallGroups:
      return QStringLiteral("/groups");
    case ModuleId::ministries:
      return QStringLiteral("/ministries");
    case ModuleId::tasks:
      return QStringLiteral("/tasks");
    case ModuleId::membership:
      return QStringLiteral("/membership");
    default:
      return std::nullopt;
  }
}

bool isPinnableModule(ModuleId id) {
  switch (id) {
    case ModuleId::settings:
    case ModuleId::worship:
    case ModuleId::smallGroups:
    case ModuleId::ministries:
    case ModuleId::idea:
    case ModuleId::calendar:
    case ModuleId::events:
    case ModuleId::forms:
    case ModuleId::tasks:
      return true;
    default:
      return false;
  }
}

bool hasModulePane(ModuleId id) { return isPinnableModule(id) || id == ModuleId::membership; }

int moreSlotMaxWidth(std::optional<ModuleId> module) {
  if (!module) return 600;
  switch (*module) {
    case ModuleId::smallGroups:
    case ModuleId::ministries:
    case ModuleId::membership:
    case ModuleId::tasks:
    case ModuleId::idea:
      return 880;
    default:
      return 600;
  }
}

}  // namespace halvoren
