// WorkspaceLogoStore: where each workspace's mirrored logo file is, under the key-value key "workspace.logos"
// (a JSON object: workspace id as text → file path).
//
//   const WriteTicket ticket = store->ticket();   // before the logo is fetched
//   co_await store->remember(42, dir + u"/ws-42.png"_s, ticket);
//   co_await store->forget(42, ticket);
//
// A missing value or one that is not an object reads as empty and entries whose value is not text are
// dropped. Failures are printed ("[workspace] logo mirror write failed: " / "… forget failed: ") and never
// raised; a stored value that is not JSON at all is one of them and is left as it was. Forgetting an absent
// id writes nothing. The record follows what the server's list held: a write goes only while the session
// the ticket was taken in lasts, so a mirror still running at sign-out or a switch cannot put the ended
// session's record back after the reset cleared it. UI thread only.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/async/task.h"

#include <QtCore/QMap>

#include <memory>

namespace halvoren {

inline const QString workspaceLogosKey = QStringLiteral("workspace.logos");

class WorkspaceLogoStore {
 public:
  explicit WorkspaceLogoStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  QCoro::Task<> remember(qint64 workspaceId, QString path, WriteTicket ticket);
  QCoro::Task<> forget(qint64 workspaceId, WriteTicket ticket);
  // The ticket of a mirror beginning now.
  WriteTicket ticket() const { return kv_->ticket(); }
  // The current record; empty on any failure.
  QCoro::Task<QMap<QString, QString>> read();

 private:
  std::shared_ptr<KvDao> kv_;
};

}  // namespace halvoren
