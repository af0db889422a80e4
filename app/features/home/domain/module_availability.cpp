#include "app/features/home/domain/module_availability.h"

namespace halvoren {

namespace {

const QString kDisabled = QStringLiteral("DISABLED");
const QString kMembersOnly = QStringLiteral("MEMBERS");

// Modules that are shown only when the server lists them for the workspace.
bool mustBeListedByServer(ModuleId id) { return id == ModuleId::events; }

}  // namespace

bool isWireModuleAvailable(const ModuleFacts& facts, const QString& code) {
  if (!facts.membership) return true;
  const auto it = facts.membership->moduleAccess.constFind(code);
  if (it == facts.membership->moduleAccess.cend()) return true;
  if (*it == kDisabled) return false;
  if (*it == kMembersOnly) return !facts.guest;
  return true;
}

bool isModuleAvailable(const ModuleFacts& facts, ModuleId id) {
  const auto code = backendModuleFor(id);
  return !code || isWireModuleAvailable(facts, *code);
}

bool isWireModulePresent(const ModuleFacts& facts, const QString& code) {
  return facts.membership && facts.membership->moduleAccess.contains(code);
}

ModuleStage wireModuleStage(const ModuleFacts& facts, const QString& code) {
  if (!facts.membership) return ModuleStage::ga;
  const auto it = facts.membership->moduleStage.constFind(code);
  return moduleStageFromWire(it == facts.membership->moduleStage.cend() ? std::nullopt
                                                                        : std::optional<QString>(*it));
}

ModuleStage moduleStage(const ModuleFacts& facts, ModuleId id) {
  const auto code = backendModuleFor(id);
  return code ? wireModuleStage(facts, *code) : ModuleStage::ga;
}

bool isModuleVisibleInGrid(const ModuleFacts& facts, ModuleId id) {
  if (mustBeListedByServer(id)) {
    const auto code = backendModuleFor(id);
    if (!code || !isWireModulePresent(facts, *code)) return false;
  }
  if (moduleStage(facts, id) == ModuleStage::comingSoon) return true;
  return isModuleAvailable(facts, id);
}

ModuleFacts watchModuleFacts(foundation::Ref& ref) {
  ModuleFacts facts;
  facts.membership = currentMembership(ref);
  facts.guest = ref.watch(isGuestInActiveWorkspaceProvider);
  return facts;
}

const foundation::Provider<ModuleFacts> moduleFactsProvider = foundation::Provider<ModuleFacts>::autoDispose(
    QStringLiteral("moduleFactsProvider"), [](foundation::Ref& ref) { return watchModuleFacts(ref); });

const foundation::ProviderFamily<bool, QString> isWireModuleAvailableProvider =
    foundation::ProviderFamily<bool, QString>::autoDispose(
        QStringLiteral("isWireModuleAvailableProvider"), [](foundation::Ref& ref, const QString& code) {
          return isWireModuleAvailable(ref.watch(moduleFactsProvider), code);
        });

const foundation::ProviderFamily<bool, ModuleId> isModuleAvailableProvider =
    foundation::ProviderFamily<bool, ModuleId>::autoDispose(
        QStringLiteral("isModuleAvailableProvider"), [](foundation::Ref& ref, const ModuleId& id) {
          return isModuleAvailable(ref.watch(moduleFactsProvider), id);
        });

const foundation::ProviderFamily<bool, QString> isWireModulePresentProvider =
    foundation::ProviderFamily<bool, QString>::autoDispose(
        QStringLiteral("isWireModulePresentProvider"), [](foundation::Ref& ref, const QString& code) {
          return isWireModulePresent(ref.watch(moduleFactsProvider), code);
        });

const foundation::ProviderFamily<ModuleStage, QString> wireModuleStageProvider =
    foundation::ProviderFamily<ModuleStage, QString>::autoDispose(
        QStringLiteral("wireModuleStageProvider"), [](foundation::Ref& ref, const QString& code) {
          return wireModuleStage(ref.watch(moduleFactsProvider), code);
        });

const foundation::ProviderFamily<ModuleStage, ModuleId> moduleStageProvider =
    foundation::ProviderFamily<ModuleStage, ModuleId>::autoDispose(
        QStringLiteral("moduleStageProvider"), [](foundation::Ref& ref, const ModuleId& id) {
          return moduleStage(ref.watch(moduleFactsProvider), id);
        });

const foundation::ProviderFamily<bool, ModuleId> isModuleVisibleInGridProvider =
    foundation::ProviderFamily<bool, ModuleId>::autoDispose(
        QStringLiteral("isModuleVisibleInGridProvider"), [](foundation::Ref& ref, const ModuleId& id) {
          return isModuleVisibleInGrid(ref.watch(moduleFactsProvider), id);
        });

const foundation::Provider<bool> contactsTabAvailableProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("contactsTabAvailableProvider"),
    [](foundation::Ref& ref) { return ref.watch(isWireModuleAvailableProvider(kContactsModuleCode)); });

const foundation::Provider<bool> chatsTabAvailableProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("chatsTabAvailableProvider"),
    [](foundation::Ref& ref) { return ref.watch(isWireModuleAvailableProvider(kChatsModuleCode)); });

}  // namespace halvoren
