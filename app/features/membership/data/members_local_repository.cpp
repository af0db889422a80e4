#include "app/features/membership/data/members_local_repository.h"

#include "app/core/offline/capped_listing.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/async/clock.h"
#include "foundation/json/json.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

using api::WorkspaceMemberResponse;

// Clears a workspace's running mark however its sync ends, unless a later run has taken it.
template <typename Runs, typename Run>
struct SyncMark {
  std::shared_ptr<Runs> runs;
  QString workspaceId;
  quint64 id;
  SyncMark(std::shared_ptr<Runs> r, QString w, SessionStamp stamp)
      : runs(std::move(r)), workspaceId(std::move(w)), id(++runs->lastId) {
    runs->byWorkspace.insert(workspaceId, Run{id, std::move(stamp)});
  }
  ~SyncMark() {
    const auto it = runs->byWorkspace.constFind(workspaceId);
    if (it != runs->byWorkspace.cend() && it->id == id) runs->byWorkspace.erase(it);
  }
  SyncMark(const SyncMark&) = delete;
  SyncMark& operator=(const SyncMark&) = delete;
};

QList<AppWorkspaceMembersCompanion> rowsOf(const QString& workspaceId,
                                           const QList<WorkspaceMemberResponse>& members, qint64 nowMs) {
  QList<AppWorkspaceMembersCompanion> rows;
  rows.reserve(members.size());
  for (const WorkspaceMemberResponse& m : members)
    rows.append(MembersLocalRepository::rowOf(workspaceId, m, nowMs));
  return rows;
}

}  // namespace

MembersLocalRepository::MembersLocalRepository(std::shared_ptr<MembershipRepository> remote,
                                               std::shared_ptr<WorkspaceMembersDao> dao,
                                               std::shared_ptr<foundation::Clock> clock,
                                               SessionSource session, std::shared_ptr<KvDao> kv)
    : remote_(std::move(remote)),
      dao_(std::move(dao)),
      clock_(std::move(clock)),
      session_(std::move(session)),
      kv_(std::move(kv)) {}

AppWorkspaceMembersCompanion MembersLocalRepository::rowOf(const QString& workspaceId,
                                                           const WorkspaceMemberResponse& m,
                                                           qint64 syncedAtMs) {
  AppWorkspaceMembersCompanion::InsertOptions options;
  if (m.lastName) options.lastName = *m.lastName;
  options.syncedAtMs = syncedAtMs;
  return AppWorkspaceMembersCompanion::insert(workspaceId, m.userId, m.firstName,
                                              QString::fromUtf8(foundation::dumpJson(m.toJson())), options);
}

QString MembersLocalRepository::progressKey(const QString& workspaceId) {
  return u"members:listing:"_s + workspaceId;
}

namespace {

// One page of the listing; `from` is the page number as text.
QCoro::Task<ListingPage> membersPage(std::shared_ptr<MembershipRepository> remote,
                                     std::shared_ptr<QList<WorkspaceMemberResponse>> members,
                                     std::optional<QString> from) {
  const qint64 page = from ? from->toLongLong() : 0;
  const MembersPage read = co_await remote->listMembers(page);
  members->append(read.items);
  ListingPage out;
  out.last = read.paged && !read.hasMore;
  if (read.hasMore) out.next = QString::number(page + 1);
  co_return out;
}

// Stores one pass's members: with `keep`, the listing was seen whole and the others go.
QCoro::Task<> storeMembers(std::shared_ptr<WorkspaceMembersDao> dao, QString workspaceId,
                           QList<AppWorkspaceMembersCompanion> rows, std::optional<QStringList> keep,
                           WriteTicket ticket) {
  if (keep) {
    co_await dao->reconcile(workspaceId, std::move(rows), ticket, listingIds(*keep));
  } else if (!rows.isEmpty()) {
    co_await dao->upsertAll(std::move(rows), ticket);
  }
}

}  // namespace

QCoro::Task<> MembersLocalRepository::syncAll(QString workspaceId) {
  // A run of an earlier session (the member switched away and back) writes nothing and holds back no one.
  if (const auto running = syncing_->byWorkspace.constFind(workspaceId);
      running != syncing_->byWorkspace.cend() && running->stamp.holds()) {
    co_return;
  }
  const SessionStamp stamp = SessionStamp::take(session_);
  const WriteTicket ticket = dao_->ticket();
  const SyncMark<Runs, Run> mark(syncing_, workspaceId, stamp);
  auto remote = remote_;
  auto dao = dao_;
  auto clock = clock_;
  auto kv = kv_;
  auto members = std::make_shared<QList<WorkspaceMemberResponse>>();
  ListingFetch fetch = [remote, members](std::optional<QString> from) {
    return membersPage(remote, members, std::move(from));
  };
  std::function<ListingRead()> collect = [members, dao, clock, workspaceId] {
    ListingRead read;
    read.seen.reserve(members->size());
    for (const WorkspaceMemberResponse& m : *members) read.seen.append(QString::number(m.userId));
    read.store = [dao, workspaceId, rows = rowsOf(workspaceId, *members, clock->nowMs())](
                     std::optional<QStringList> keep, WriteTicket ticket) {
      return storeMembers(dao, workspaceId, rows, std::move(keep), ticket);
    };
    return read;
  };
  // Page numbers shift when members leave between passes: the next pass reads the last page again, so that
  // nobody moves past where it starts.
  std::function<void(ListingPass&)> adjust = [](ListingPass& pass) {
    if (pass.end == ListingEnd::capped) pass.resumeAt = QString::number(pass.resumeAt->toLongLong() - 1);
  };
  co_await syncCappedListing(std::move(kv), progressKey(workspaceId), std::move(fetch), kMaxPages, stamp,
                             ticket, workspaceId, std::move(collect), std::move(adjust));
}

foundation::Stream<QList<WorkspaceMemberResponse>> MembersLocalRepository::watch(QString workspaceId) const {
  return dao_->watchWorkspace(std::move(workspaceId))
      .transform<QList<WorkspaceMemberResponse>>([](auto& out, const QList<WorkspaceMemberEntity>& rows) {
        QList<WorkspaceMemberResponse> members;
        members.reserve(rows.size());
        try {
          for (const WorkspaceMemberEntity& row : rows) {
            members.append(WorkspaceMemberResponse::fromJson(foundation::parseJson(row.payload.toUtf8())));
          }
        } catch (...) {
          out.addError(std::current_exception());
          return;
        }
        out.add(std::move(members));
      });
}

QCoro::Task<> MembersLocalRepository::mergeSearch(QString workspaceId, QString query) {
  auto remote = remote_;
  auto dao = dao_;
  auto clock = clock_;
  const SessionStamp stamp = SessionStamp::take(session_);
  const WriteTicket ticket = dao->ticket();
  const MembersPage read = co_await remote->listMembers(0, query);
  if (read.items.isEmpty() || !stamp.holdsFor(workspaceId)) co_return;
  QList<AppWorkspaceMembersCompanion> rows = rowsOf(workspaceId, read.items, clock->nowMs());
  co_await dao->upsertAll(std::move(rows), ticket);
}

}  // namespace halvoren
