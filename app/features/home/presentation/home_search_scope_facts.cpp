#include "app/features/home/presentation/home_search_scope_facts.h"

#include "app/features/home/domain/module_availability.h"

namespace halvoren {

SearchScopeFacts homeSearchScopeFacts(foundation::Ref& ref) {
  SearchScopeFacts facts;
  facts.chatsTabAvailable = ref.watch(chatsTabAvailableProvider);
  facts.contactsTabAvailable = ref.watch(contactsTabAvailableProvider);
  facts.guestInActiveWorkspace = ref.watch(isGuestInActiveWorkspaceProvider);
  facts.canViewMembershipModule = ref.watch(canViewMembershipModuleProvider);
  const ModuleFacts modules = ref.watch(moduleFactsProvider);
  const struct {
    ModuleId module;
    SearchScope scope;
  } scopes[] = {{ModuleId::smallGroups, SearchScope::smallGroups},
                {ModuleId::ministries, SearchScope::ministries},
                {ModuleId::worship, SearchScope::songs},
                {ModuleId::tasks, SearchScope::tasks},
                {ModuleId::events, SearchScope::events},
                {ModuleId::forms, SearchScope::forms},
                {ModuleId::idea, SearchScope::ideas}};
  for (const auto& s : scopes) {
    bool on = isModuleAvailable(modules, s.module);
    // Events are searched only where the server lists their module for the workspace.
    if (s.module == ModuleId::events)
      on = on && isWireModulePresent(modules, *backendModuleFor(ModuleId::events));
    if (on) facts.moduleScopesOn.insert(s.scope);
  }
  return facts;
}

}  // namespace halvoren
