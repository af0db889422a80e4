// effectiveChatScopeProvider and effectiveContactScopeProvider: the scope the chats list (with the archive
// and the chat search) and the contact lists use now — the scope the user chose for the active workspace,
// else the workspace's server default from the loaded workspace list, else (before that list has a value) the
// default stored from the last list, else all workspaces. Without a signed-in workspace it is all workspaces.
//
//   const ListScope scope = co_await ref.future(effectiveChatScopeProvider);
//   co_await chooseChatScope(&container, ListScope::all);   // stores the choice; the scope follows
//
// Auto-dispose; recomputed when the session or the workspace list changes and whenever a new choice is
// stored. UI thread only.
#pragma once

#include "app/core/lists/list_scope.h"

#include "foundation/di/future_provider.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

namespace halvoren {

QCoro::Task<ListScope> effectiveChatScope(foundation::Ref ref);

extern const foundation::FutureProvider<ListScope> effectiveChatScopeProvider;

// Stores `scope` as the chats choice of the active workspace (kept in memory only without one) and makes
// the effective scope follow it at once.
QCoro::Task<> chooseChatScope(foundation::ProviderContainer* container, ListScope scope);

QCoro::Task<ListScope> effectiveContactScope(foundation::Ref ref);

extern const foundation::FutureProvider<ListScope> effectiveContactScopeProvider;

// The same for the contact lists.
QCoro::Task<> chooseContactScope(foundation::ProviderContainer* container, ListScope scope);

}  // namespace halvoren
