// MembersLocalRepository: the local mirror of a workspace's members (table "workspace_members"), so that
// the member list, the people pickers and the names on task cards show members at once and offline.
//
//   co_await local->syncAll(u"1"_s);                // at most 50 pages of 100, then a reconcile if it ended
//   Subscription s = local->watch(u"1"_s).listen(show);   // the whole ordered list after every change
//   co_await local->mergeSearch(u"1"_s, u"ann"_s);  // the server's matches added; nothing deleted
//
// One full sync per workspace and session runs at a time: a call while that workspace's runs in the same
// session returns at once; one after a switch away and back starts anew beside the stale run. The pages
// name no workspace (the server answers for the session's), so a sync runs only for the session's active
// workspace and stops, writing nothing, once the session or its workspace changed (also when it came back
// to the same workspace meanwhile). Only a listing seen whole deletes the cached members it did not list: a
// sync that stops at the page cap keeps where it stopped in the key-value table ("members:listing:" and
// the workspace id) and the next sync goes on from there (from the last page read, since page numbers shift
// when members leave); the sync that reaches the end deletes the members none of those passes listed. A
// sync stopped by a page that does not say where it stands only adds and updates. A failed page writes
// nothing. `workspaceId` keys the rows. UI thread; the database work runs on its worker.
#pragma once

#include "app/core/auth/session_stamp.h"
#include "app/core/storage/db/daos/groups/workspace_members_dao.h"
#include "app/features/membership/data/membership_repository.h"

#include "foundation/async/task.h"
#include "foundation/reactive/stream.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class KvDao;

class MembersLocalRepository {
 public:
  static constexpr int kMaxPages = 50;

  // Without a session every sync writes; without the key-value table a capped listing is not continued.
  MembersLocalRepository(std::shared_ptr<MembershipRepository> remote,
                         std::shared_ptr<WorkspaceMembersDao> dao, std::shared_ptr<foundation::Clock> clock,
                         SessionSource session = {}, std::shared_ptr<KvDao> kv = nullptr);

  QCoro::Task<> syncAll(QString workspaceId);
  // Ordered by lower-cased first name, lower-cased last name, then user id. A stored row whose payload is
  // not a member object makes the stream report an error.
  foundation::Stream<QList<api::WorkspaceMemberResponse>> watch(QString workspaceId) const;
  QCoro::Task<> mergeSearch(QString workspaceId, QString query);

  bool syncing(const QString& workspaceId) const { return syncing_->byWorkspace.contains(workspaceId); }
  // Where a capped listing of the workspace goes on (ListingProgress).
  static QString progressKey(const QString& workspaceId);

  // The row of one member as the mirror stores it.
  static AppWorkspaceMembersCompanion rowOf(const QString& workspaceId, const api::WorkspaceMemberResponse& m,
                                            qint64 syncedAtMs);

 private:
  std::shared_ptr<MembershipRepository> remote_;
  std::shared_ptr<WorkspaceMembersDao> dao_;
  std::shared_ptr<foundation::Clock> clock_;
  SessionSource session_;
  std::shared_ptr<KvDao> kv_;
  // The workspaces whose sync runs, each with its run and the session it began in; shared with a running
  // sync, which may outlive this object.
  struct Run {
    quint64 id = 0;
    SessionStamp stamp;
  };
  struct Runs {
    QHash<QString, Run> byWorkspace;
    quint64 lastId = 0;
  };
  std::shared_ptr<Runs> syncing_ = std::make_shared<Runs>();
};

}  // namespace halvoren
