#include "app/core/lists/effective_chat_scope.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/lists/list_scope_store.h"
#include "app/core/lists/workspace_scope_defaults.h"

#include "foundation/di/provider.h"

#include <memory>
#include <optional>

namespace halvoren {
namespace {

// The session's workspace as the store keys it; none when signed out or without a numeric workspace id.
std::optional<qint64> scopeWorkspaceOf(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated) return std::nullopt;
  bool ok = false;
  const qint64 id = state.workspaceId().toLongLong(&ok);
  return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The choice made in this run, per workspace (none: made without a workspace). It answers before the
// store's write has finished, and is the only record of a choice made without a workspace.
struct ScopeMemory {
  std::optional<qint64> workspaceId;
  ListScope scope = ListScope::all;
};

struct ScopeMemories {
  std::optional<ScopeMemory> chats;
  std::optional<ScopeMemory> contacts;
  std::optional<ScopeMemory>& of(ScopedList list) { return list == ScopedList::chats ? chats : contacts; }
};

const auto scopeMemoryProvider = foundation::Provider<std::shared_ptr<ScopeMemories>>::keepAlive(
    QStringLiteral("chatScopeMemoryProvider"),
    [](foundation::Ref&) { return std::make_shared<ScopeMemories>(); });

QCoro::Task<ListScope> effectiveScope(foundation::Ref ref, ScopedList list) {
  ListScopeInputs in;
  in.activeWorkspaceId = ref.watch(authStateControllerProvider.select(scopeWorkspaceOf));
  in.live = ref.watch(workspaceScopeDefaultsProvider);
  const std::optional<ScopeMemory>& memory = ref.read(scopeMemoryProvider)->of(list);
  if (memory && memory->workspaceId == in.activeWorkspaceId) co_return memory->scope;
  if (!in.activeWorkspaceId) co_return ListScope::all;
  auto store = ref.watch(listScopeStoreProvider);
  in.choice = co_await store->readChoice(list, *in.activeWorkspaceId);
  std::optional<bool> storedDefault;
  if (listScopeNeedsStoredDefault(in))
    storedDefault = co_await store->readDefault(list, *in.activeWorkspaceId);
  co_return resolveListScope(in, list, storedDefault);
}

QCoro::Task<> chooseScope(foundation::ProviderContainer* container, ScopedList list, ListScope scope) {
  const std::optional<qint64> workspaceId = scopeWorkspaceOf(container->read(authStateControllerProvider));
  container->read(scopeMemoryProvider)->of(list) = ScopeMemory{workspaceId, scope};
  container->invalidate(list == ScopedList::chats ? effectiveChatScopeProvider
                                                  : effectiveContactScopeProvider);
  if (!workspaceId) co_return;
  auto store = container->read(listScopeStoreProvider);
  co_await store->saveChoice(list, *workspaceId, scope);
}

}  // namespace

QCoro::Task<ListScope> effectiveChatScope(foundation::Ref ref) {
  return effectiveScope(ref, ScopedList::chats);
}

QCoro::Task<ListScope> effectiveContactScope(foundation::Ref ref) {
  return effectiveScope(ref, ScopedList::contacts);
}

QCoro::Task<> chooseChatScope(foundation::ProviderContainer* container, ListScope scope) {
  return chooseScope(container, ScopedList::chats, scope);
}

QCoro::Task<> chooseContactScope(foundation::ProviderContainer* container, ListScope scope) {
  return chooseScope(container, ScopedList::contacts, scope);
}

const foundation::FutureProvider<ListScope> effectiveChatScopeProvider =
    foundation::FutureProvider<ListScope>::autoDispose(QStringLiteral("effectiveChatScopeProvider"),
                                                       effectiveChatScope);

const foundation::FutureProvider<ListScope> effectiveContactScopeProvider =
    foundation::FutureProvider<ListScope>::autoDispose(QStringLiteral("effectiveContactScopeProvider"),
                                                       effectiveContactScope);

}  // namespace halvoren
