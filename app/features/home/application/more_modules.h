// The module entries of the side rail: which modules the user may see (visibleMoreModules) and, for each, the
// badge, number and status its rail item shows (moreModulesGrid).
//
//   QList<MoreModuleEntry> entries = ref.watch(moreModulesGridProvider);
//   resolveModuleEntry(module, ModuleStage::beta, 3);   // the pure rule: badge beta, no number shown
//
// A release stage from the server replaces a live number; the server's general availability clears a built-in
// release tag of a module that has a server code. Providers are auto-dispose; UI thread only.
#pragma once

#include "app/features/home/domain/home_module.h"
#include "app/features/home/domain/module_availability.h"
#include "app/features/home/domain/module_stage.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

namespace halvoren {

struct MoreModuleEntry {
  HomeModule module;
  ModuleStage stage = ModuleStage::ga;
  ModuleTileBadge badge = ModuleTileBadge::none;
  int count = 0;
  // Whether the live number's first load is done (a module without a live number has nothing to load).
  bool countLoaded = true;
  ModuleTileStatus status = ModuleTileStatus::available;

  bool operator==(const MoreModuleEntry&) const = default;
};

// The modules a guest may see at most.
bool isGuestModule(ModuleId id);

// The catalogue rows to list, in catalogue order.
QList<HomeModule> visibleMoreModules(const ModuleFacts& facts, bool canViewMembership);

MoreModuleEntry resolveModuleEntry(const HomeModule& module, ModuleStage stage, int liveCount);

QList<HomeModule> watchVisibleMoreModules(foundation::Ref& ref);
QList<MoreModuleEntry> watchMoreModulesGrid(foundation::Ref& ref);

extern const foundation::Provider<QList<HomeModule>> visibleMoreModulesProvider;

extern const foundation::Provider<QList<MoreModuleEntry>> moreModulesGridProvider;

}  // namespace halvoren
