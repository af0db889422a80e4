// Module availability: the rules that turn the workspace's module map into answers — is a module available
// to this user, is it listed by the server at all, at which release stage is it, is it shown among the
// modules — as pure functions of ModuleFacts and as providers that follow the membership and guest flag.
//
//   bool on = ref.watch(isModuleAvailableProvider(ModuleId::tasks));
//   ModuleStage stage = ref.watch(moduleStageProvider(ModuleId::worship));
//   isModuleVisibleInGrid(facts, ModuleId::events);      // the pure rule, for tests and other rules
//
// A membership that is not known (loading, failed, not wired) makes every module available, none present and
// every stage general availability: a failed request never hides a module. Providers are auto-dispose and UI
// thread only; the functions are pure.
#pragma once

#include "app/features/home/domain/module_id.h"
#include "app/features/home/domain/module_stage.h"
#include "app/features/home/domain/workspace_membership.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"

#include <optional>

namespace halvoren {

// What the rules read: the membership (none while unknown) and whether the user is a guest.
struct ModuleFacts {
  std::optional<MyWorkspaceMembership> membership;
  bool guest = false;

  bool operator==(const ModuleFacts&) const = default;
};

bool isWireModuleAvailable(const ModuleFacts& facts, const QString& code);
bool isModuleAvailable(const ModuleFacts& facts, ModuleId id);
bool isWireModulePresent(const ModuleFacts& facts, const QString& code);
ModuleStage wireModuleStage(const ModuleFacts& facts, const QString& code);
ModuleStage moduleStage(const ModuleFacts& facts, ModuleId id);
bool isModuleVisibleInGrid(const ModuleFacts& facts, ModuleId id);

// The facts as they stand in the container; watches the membership and the guest flag.
ModuleFacts watchModuleFacts(foundation::Ref& ref);

extern const foundation::Provider<ModuleFacts> moduleFactsProvider;

extern const foundation::ProviderFamily<bool, QString> isWireModuleAvailableProvider;
extern const foundation::ProviderFamily<bool, ModuleId> isModuleAvailableProvider;
extern const foundation::ProviderFamily<bool, QString> isWireModulePresentProvider;
extern const foundation::ProviderFamily<ModuleStage, QString> wireModuleStageProvider;
extern const foundation::ProviderFamily<ModuleStage, ModuleId> moduleStageProvider;
extern const foundation::ProviderFamily<bool, ModuleId> isModuleVisibleInGridProvider;
extern const foundation::Provider<bool> contactsTabAvailableProvider;
extern const foundation::Provider<bool> chatsTabAvailableProvider;

}  // namespace halvoren
