// MembersLocalRepository: the local mirror of a workspace's members (table "workspace_members"), so that
// the member list, the people pickers and the names on task cards show members at once and offline.
//
//   co_await local->syncAll(u"1"_s);                // every page (at most 50 of 100), then one reconcile
//   Subscription s = local->watch(u"1"_s).listen(show);   // the whole ordered list after every change
//   co_await local->mergeSearch(u"1"_s, u"ann"_s);  // the server's matches added; nothing deleted
//
// A full sync runs one at a time: a call while one runs returns at once. Only a complete snapshot — the
// last page read said it was the last — deletes the cached members it did not list; a sync that stops at
// the page cap, or at a page that does not say where it stands, only adds and updates (a big church keeps
// the members beyond the cap). A failed page writes nothing. The members are read from the active
// workspace; `workspaceId` only keys the rows. UI thread; the database work runs on its worker.
#pragma once

#include "app/core/storage/db/daos/groups/workspace_members_dao.h"
#include "app/features/membership/data/membership_repository.h"

#include "foundation/async/task.h"
#include "foundation/reactive/stream.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class MembersLocalRepository {
 public:
  static constexpr int kMaxPages = 50;

  MembersLocalRepository(std::shared_ptr<MembershipRepository> remote,
                         std::shared_ptr<WorkspaceMembersDao> dao, std::shared_ptr<foundation::Clock> clock);

  QCoro::Task<> syncAll(QString workspaceId);
  // Ordered by lower-cased first name, lower-cased last name, then user id. A stored row whose payload is
  // not a member object makes the stream report an error.
  foundation::Stream<QList<api::WorkspaceMemberResponse>> watch(QString workspaceId) const;
  QCoro::Task<> mergeSearch(QString workspaceId, QString query);

  bool syncing() const { return *syncing_; }

  // The row of one member as the mirror stores it.
  static AppWorkspaceMembersCompanion rowOf(const QString& workspaceId, const api::WorkspaceMemberResponse& m,
                                            qint64 syncedAtMs);

 private:
  std::shared_ptr<MembershipRepository> remote_;
  std::shared_ptr<WorkspaceMembersDao> dao_;
  std::shared_ptr<foundation::Clock> clock_;
  // Shared with a running sync, which may outlive this object.
  std::shared_ptr<bool> syncing_ = std::make_shared<bool>(false);
};

}  // namespace halvoren
