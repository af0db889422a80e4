// WorkspaceNameStore: the copy of every workspace's name and kind in the key-value table ("workspace.names"
// and "workspace.kinds", JSON objects keyed by the decimal workspace id), written whenever the workspace list
// is fetched, so that the active workspace's name and kind are known at start before the server answers.
//
//   const WriteTicket ticket = kv->ticket();          // before the list is asked for
//   co_await store.remember(workspaces, ticket);      // both objects replaced as a whole
//   std::optional<QString> name = co_await store.nameOf(12);      // trimmed; none when blank or missing
//
// Never fails its caller: a failure of the table or of the JSON is printed as one "[workspace] " line and
// reads as none (a failed write leaves the rows as they were). The list is the server's answer: it is written
// only while the session the ticket was taken in lasts, so a list landing after a sign-out or a switch leaves
// the ended session's names out of the table. Holds only the key-value accessor; UI thread.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/features/membership/domain/workspace_kind_view.h"

#include "foundation/async/task.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class WorkspaceNameStore {
 public:
  static inline const QString kNamesKey = QStringLiteral("workspace.names");
  static inline const QString kKindsKey = QStringLiteral("workspace.kinds");

  explicit WorkspaceNameStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  QCoro::Task<> remember(QList<api::WorkspaceListItemResponse> workspaces, WriteTicket ticket);
  QCoro::Task<std::optional<QString>> nameOf(qint64 workspaceId);
  QCoro::Task<std::optional<WorkspaceKindView>> kindOf(qint64 workspaceId);

 private:
  std::shared_ptr<KvDao> kv_;
};

}  // namespace halvoren
