#include "app/features/home/domain/home_module.h"

namespace halvoren {

namespace {

HomeModule row(ModuleId id, ModuleTileStatus status, ModuleCounter counter, ModuleTileBadge badge, int count,
               bool hidden) {
  return HomeModule{id, status, counter, badge, count, hidden};
}

}  // namespace

const QList<HomeModule>& homeModuleCatalogue() {
  using S = ModuleTileStatus;
  using C = ModuleCounter;
  using B = ModuleTileBadge;
  static const QList<HomeModule> catalogue = {
      row(ModuleId::settings, S::available, C::none, B::none, 0, false),
      row(ModuleId::worship, S::available, C::none, B::newRelease, 0, false),
      row(ModuleId::smallGroups, S::available, C::inventory, B::none, 0, false),
      row(ModuleId::ministries, S::available, C::inventory, B::none, 0, false),
      row(ModuleId::membership, S::available, C::none, B::none, 0, false),
      row(ModuleId::idea, S::available, C::none, B::none, 0, false),
      row(ModuleId::forms, S::available, C::none, B::none, 0, false),
      row(ModuleId::calendar, S::available, C::none, B::none, 0, false),
      row(ModuleId::events, S::available, C::none, B::none, 0, false),
      row(ModuleId::announcements, S::available, C::inventory, B::none, 8, true),
      row(ModuleId::giving, S::available, C::none, B::none, 0, true),
      row(ModuleId::prayers, S::available, C::inventory, B::none, 5, true),
      row(ModuleId::bible, S::available, C::none, B::none, 0, true),
      row(ModuleId::tasks, S::available, C::attention, B::none, 0, false),
      row(ModuleId::sermons, S::available, C::none, B::none, 0, true),
      row(ModuleId::analytics, S::inDevelopment, C::none, B::none, 0, true),
  };
  return catalogue;
}

std::optional<HomeModule> openableHomeModule(ModuleId id) {
  for (const HomeModule& module : homeModuleCatalogue()) {
    if (module.id != id) continue;
    if (module.hidden || module.status != ModuleTileStatus::available) return std::nullopt;
    return module;
  }
  return std::nullopt;
}

}  // namespace halvoren
