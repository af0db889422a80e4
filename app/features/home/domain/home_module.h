// HomeModule: one row of the client's module catalogue — the built-in status, badge, live counter kind and
// visibility of a module in this client version — and the catalogue itself, in the order the side rail lists
// modules.
//
//   for (const HomeModule& m : homeModuleCatalogue()) if (!m.hidden) …;
//   openableHomeModule(ModuleId::tasks);     // the tasks row
//   openableHomeModule(ModuleId::giving);    // none: hidden
//
// Constants; any thread.
#pragma once

#include "app/core/modules/module_tile_marks.h"
#include "app/features/home/domain/module_id.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

// Which live number a module's rail item shows.
enum class ModuleCounter { none, inventory, attention };

struct HomeModule {
  ModuleId id = ModuleId::settings;
  ModuleTileStatus status = ModuleTileStatus::available;
  ModuleCounter counter = ModuleCounter::none;
  ModuleTileBadge badge = ModuleTileBadge::none;
  int count = 0;
  // Left out of every list of modules and never opened.
  bool hidden = false;

  bool operator==(const HomeModule&) const = default;
};

// The 16 catalogue rows, one per ModuleId, in rail order.
const QList<HomeModule>& homeModuleCatalogue();

// The catalogue row of `id` when it may be opened: present, not hidden and of status available.
std::optional<HomeModule> openableHomeModule(ModuleId id);

}  // namespace halvoren
