// The server's default list scopes of the user's workspaces (the chats and contacts "own workspace only"
// flags of the workspace list), as the list scopes read them live, and how a scope is decided from them.
//
//   ref.watch(workspaceScopeDefaultsProvider);     // none until the workspace list has a value
//   resolveListScope({.choice = stored, .activeWorkspaceId = 12, .live = defaults}, ScopedList::chats,
//                    storedDefault);               // choice, else the live flag, else the stored default
//
// The workspace area supplies the provider from its workspace list; without it the scopes fall back to the
// stored defaults. Values and a pure function; the provider is auto-dispose, UI thread only.
#pragma once

#include "app/core/lists/list_scope.h"

#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

struct WorkspaceScopeDefaults {
  qint64 workspaceId = 0;
  std::optional<bool> chatsOwnWorkspaceOnly;
  std::optional<bool> contactsOwnWorkspaceOnly;

  bool operator==(const WorkspaceScopeDefaults&) const = default;
};

// The workspace list's defaults in list order; none while the list has no current value (its first load
// not finished, or failed without an earlier list).
extern const foundation::Provider<std::optional<QList<WorkspaceScopeDefaults>>>
    workspaceScopeDefaultsProvider;

struct ListScopeInputs {
  std::optional<ListScope> choice;
  std::optional<qint64> activeWorkspaceId;
  std::optional<QList<WorkspaceScopeDefaults>> live;
};

// Whether the stored default must be read to decide: only with no choice, an active workspace and no live
// list.
bool listScopeNeedsStoredDefault(const ListScopeInputs& in);

// The user's choice; else all without an active workspace; else the live flag of the active workspace in
// the loaded list (all when the flag or the workspace is absent); else, without a loaded list, the stored
// default (true: the active workspace only); else all.
ListScope resolveListScope(const ListScopeInputs& in, ScopedList list, std::optional<bool> storedDefault);

}  // namespace halvoren
