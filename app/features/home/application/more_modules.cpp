#include "app/features/home/application/more_modules.h"

#include "app/features/home/application/home_shell_sources.h"
#include "app/features/home/domain/workspace_membership.h"

namespace halvoren {

bool isGuestModule(ModuleId id) {
  switch (id) {
    case ModuleId::settings:
    case ModuleId::worship:
    case ModuleId::smallGroups:
    case ModuleId::forms:
    case ModuleId::calendar:
    case ModuleId::events:
      return true;
    default:
      return false;
  }
}

QList<HomeModule> visibleMoreModules(const ModuleFacts& facts, bool canViewMembership) {
  QList<HomeModule> out;
  for (const HomeModule& module : homeModuleCatalogue()) {
    if (module.hidden) continue;
    if (facts.guest && !isGuestModule(module.id)) continue;
    if (module.id == ModuleId::membership && !canViewMembership) continue;
    if (isModuleVisibleInGrid(facts, module.id)) out.append(module);
  }
  return out;
}

MoreModuleEntry resolveModuleEntry(const HomeModule& module, ModuleStage stage, int liveCount) {
  MoreModuleEntry entry;
  entry.module = module;
  entry.stage = stage;
  entry.count = liveCount;
  const ModuleTileBadge provisional =
      module.counter == ModuleCounter::none || liveCount < 1 ? module.badge : ModuleTileBadge::counter;
  switch (stage) {
    case ModuleStage::comingSoon:
      entry.badge = ModuleTileBadge::comingSoon;
      break;
    case ModuleStage::beta:
      entry.badge = ModuleTileBadge::beta;
      break;
    case ModuleStage::newRelease:
      entry.badge = ModuleTileBadge::newRelease;
      break;
    case ModuleStage::ga: {
      const bool releaseTag =
          provisional == ModuleTileBadge::beta || provisional == ModuleTileBadge::newRelease;
      entry.badge = backendModuleFor(module.id) && releaseTag ? ModuleTileBadge::none : provisional;
      break;
    }
  }
  entry.status = stage == ModuleStage::comingSoon ? ModuleTileStatus::comingSoon : module.status;
  return entry;
}

QList<HomeModule> watchVisibleMoreModules(foundation::Ref& ref) {
  return visibleMoreModules(ref.watch(moduleFactsProvider), ref.watch(canViewMembershipModuleProvider));
}

QList<MoreModuleEntry> watchMoreModulesGrid(foundation::Ref& ref) {
  QList<MoreModuleEntry> entries;
  const ModuleFacts facts = ref.watch(moduleFactsProvider);
  for (const HomeModule& module : ref.watch(visibleMoreModulesProvider)) {
    HomeBadgeCount count{module.count, true};
    if (module.id == ModuleId::smallGroups) count = ref.watch(homeGroupsBadgeCountProvider);
    if (module.id == ModuleId::ministries) count = ref.watch(homeMinistriesBadgeCountProvider);
    if (module.id == ModuleId::tasks) count = ref.watch(homeTasksAttentionCountProvider);
    MoreModuleEntry entry =
        resolveModuleEntry(module, moduleStage(facts, module.id), static_cast<int>(count.count));
    entry.countLoaded = count.firstLoadDone;
    entries.append(entry);
  }
  return entries;
}

const foundation::Provider<QList<HomeModule>> visibleMoreModulesProvider =
    foundation::Provider<QList<HomeModule>>::autoDispose(
        QStringLiteral("visibleMoreModulesProvider"),
        [](foundation::Ref& ref) { return watchVisibleMoreModules(ref); });

const foundation::Provider<QList<MoreModuleEntry>> moreModulesGridProvider =
    foundation::Provider<QList<MoreModuleEntry>>::autoDispose(
        QStringLiteral("moreModulesGridProvider"),
        [](foundation::Ref& ref) { return watchMoreModulesGrid(ref); });

}  // namespace halvoren
