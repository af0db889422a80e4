#include "app/core/lists/workspace_scope_defaults.h"

namespace halvoren {

bool listScopeNeedsStoredDefault(const ListScopeInputs& in) {
  return !in.choice && in.activeWorkspaceId && !in.live;
}

ListScope resolveListScope(const ListScopeInputs& in, ScopedList list, std::optional<bool> storedDefault) {
  if (in.choice) return *in.choice;
  if (!in.activeWorkspaceId) return ListScope::all;
  if (in.live) {
    for (const WorkspaceScopeDefaults& w : *in.live) {
      if (w.workspaceId != *in.activeWorkspaceId) continue;
      const std::optional<bool> flag =
          list == ScopedList::chats ? w.chatsOwnWorkspaceOnly : w.contactsOwnWorkspaceOnly;
      return flag.value_or(false) ? ListScope::activeWorkspace : ListScope::all;
    }
    return ListScope::all;
  }
  return storedDefault.value_or(false) ? ListScope::activeWorkspace : ListScope::all;
}

const foundation::Provider<std::optional<QList<WorkspaceScopeDefaults>>> workspaceScopeDefaultsProvider =
    foundation::Provider<std::optional<QList<WorkspaceScopeDefaults>>>::autoDispose(
        QStringLiteral("workspaceScopeDefaultsProvider"),
        [](foundation::Ref&) { return std::optional<QList<WorkspaceScopeDefaults>>(); });

}  // namespace halvoren
