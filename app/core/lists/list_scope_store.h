// ListScopeStore: the list scope rows of the key-value table — the scope the user chose for a list in a
// workspace, the workspace's server default, and the tag that says for which workspace and scope the chat
// list's row cache was written, so that rows cached for another workspace or scope are never shown as the
// current list.
//
//   auto store = ref.watch(listScopeStoreProvider);
//   std::optional<ListScope> chosen = co_await store->readChoice(ScopedList::chats, workspaceId);
//   co_await store->saveChatsCacheTag(ListScopeStore::cacheTag(workspaceId, ListScope::all));   // "12:ALL"
//   bool same = co_await store->readChatsCacheTag() == ListScopeStore::cacheTag(workspaceId, scope);
//
// Keys: "lists.scope.<list>.<workspace id>" (the choice: "ALL" or "ACTIVE_WORKSPACE"),
// "lists.scope.<list>.default.<workspace id>" ("true" or "false") and "lists.scope.chats.cache".
//
// Never fails its caller: a failure of the key-value table is printed as one "[list-scope] " line and reads
// as a missing row (a failed write leaves the previous row). Holds only the key-value accessor; UI thread
// only. The sign-out's clear of the key-value table removes every row.
#pragma once

#include "app/core/lists/list_scope.h"
#include "app/core/lists/workspace_scope_defaults.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren {

class ListScopeStore {
 public:
  explicit ListScopeStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  static QString choiceKey(ScopedList list, qint64 workspaceId);
  static QString defaultKey(ScopedList list, qint64 workspaceId);
  // The workspace id (or "-" without one), ":" and the scope's wire value: "12:ACTIVE_WORKSPACE", "-:ALL".
  static QString cacheTag(std::optional<qint64> workspaceId, ListScope scope);

  // None for a missing row or any text other than a scope's wire value.
  QCoro::Task<std::optional<ListScope>> readChoice(ScopedList list, qint64 workspaceId);
  // true for "true", false for "false", none for anything else.
  QCoro::Task<> saveChoice(ScopedList list, qint64 workspaceId, ListScope scope);
  QCoro::Task<std::optional<bool>> readDefault(ScopedList list, qint64 workspaceId);
  // Writes both default rows of every workspace in one batch ("false" for an absent flag); an empty list
  // writes nothing.
  QCoro::Task<> rememberDefaults(QList<WorkspaceScopeDefaults> workspaces);
  QCoro::Task<std::optional<QString>> readChatsCacheTag();
  QCoro::Task<> saveChatsCacheTag(QString tag);

 private:
  std::shared_ptr<KvDao> kv_;
};

extern const foundation::Provider<std::shared_ptr<ListScopeStore>> listScopeStoreProvider;

}  // namespace halvoren
