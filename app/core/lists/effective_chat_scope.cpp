#include "app/core/lists/effective_chat_scope.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/lists/list_scope_store.h"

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
struct ChatScopeMemory {
  std::optional<qint64> workspaceId;
  ListScope scope = ListScope::all;
};

const auto chatScopeMemoryProvider =
    foundation::Provider<std::shared_ptr<std::optional<ChatScopeMemory>>>::keepAlive(
        QStringLiteral("chatScopeMemoryProvider"),
        [](foundation::Ref&) { return std::make_shared<std::optional<ChatScopeMemory>>(); });

}  // namespace

QCoro::Task<ListScope> effectiveChatScope(foundation::Ref ref) {
  const std::optional<qint64> workspaceId = ref.watch(authStateControllerProvider.select(scopeWorkspaceOf));
  const auto memory = ref.read(chatScopeMemoryProvider);
  if (*memory && (*memory)->workspaceId == workspaceId) co_return (*memory)->scope;
  if (!workspaceId) co_return ListScope::all;
  auto store = ref.watch(listScopeStoreProvider);
  if (const std::optional<ListScope> chosen = co_await store->readChoice(ScopedList::chats, *workspaceId)) {
    co_return *chosen;
  }
  const std::optional<bool> ownOnly = co_await store->readDefault(ScopedList::chats, *workspaceId);
  co_return ownOnly.value_or(false) ? ListScope::activeWorkspace : ListScope::all;
}

QCoro::Task<> chooseChatScope(foundation::ProviderContainer* container, ListScope scope) {
  const std::optional<qint64> workspaceId = scopeWorkspaceOf(container->read(authStateControllerProvider));
  *container->read(chatScopeMemoryProvider) = ChatScopeMemory{workspaceId, scope};
  container->invalidate(effectiveChatScopeProvider);
  if (!workspaceId) co_return;
  auto store = container->read(listScopeStoreProvider);
  co_await store->saveChoice(ScopedList::chats, *workspaceId, scope);
}

const foundation::FutureProvider<ListScope> effectiveChatScopeProvider =
    foundation::FutureProvider<ListScope>::autoDispose(QStringLiteral("effectiveChatScopeProvider"),
                                                       effectiveChatScope);

}  // namespace halvoren
