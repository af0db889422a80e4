// ActiveWorkspaceStore: the workspace the user last worked in, remembered across restarts as the decimal id
// under "auth.active_workspace_id" in the key-value table.
//
//   auto store = container.read(activeWorkspaceStoreProvider);
//   co_await store->save(u"42"_s);
//   std::optional<QString> id = co_await store->read();
//
// The text is kept as written; readers decide whether it is a number. The session reset empties the whole
// table, this row included. UI thread only; database failures reach the caller.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class ActiveWorkspaceStore {
 public:
  static inline const QString key = QStringLiteral("auth.active_workspace_id");

  explicit ActiveWorkspaceStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  QCoro::Task<std::optional<QString>> read() const { return kv_->getString(key); }
  QCoro::Task<> save(QString workspaceId) const { return kv_->setString(key, std::move(workspaceId)); }
  QCoro::Task<> clear() const { return kv_->remove(key); }

 private:
  std::shared_ptr<KvDao> kv_;
};

}  // namespace halvoren
