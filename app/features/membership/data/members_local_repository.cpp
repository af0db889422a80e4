#include "app/features/membership/data/members_local_repository.h"

#include "app/core/offline/capped_listing.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/async/clock.h"
#include "foundation/json/json.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

using api::WorkspaceMemberResponse;

// Clears a workspace's running mark however its sync ends.
struct SyncMark {
  std::shared_ptr<QSet<QString>> running;
  QString workspaceId;
  SyncMark(std::shared_ptr<QSet<QString>> r, QString w) : running(std::move(r)), workspaceId(std::move(w)) {
    running->insert(workspaceId);
  }
  ~SyncMark() { running->remove(workspaceId); }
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

}  // namespace

QCoro::Task<> MembersLocalRepository::syncAll(QString workspaceId) {
  if (syncing_->contains(workspaceId)) co_return;
  const SyncMark mark(syncing_, workspaceId);
  auto remote = remote_;
  auto dao = dao_;
  auto clock = clock_;
  auto kv = kv_;
  const SessionStamp stamp = SessionStamp::take(session_);
  const QString key = progressKey(workspaceId);
  // GCC 12 miscompiles a co_await inside a conditional expression.
  ListingProgress before;
  if (kv) before = co_await ListingProgress::read(*kv, key);
  auto members = std::make_shared<QList<WorkspaceMemberResponse>>();
  ListingFetch fetch = [remote, members](std::optional<QString> from) {
    return membersPage(remote, members, std::move(from));
  };
  ListingPass pass;
  std::exception_ptr failure;
  try {
    pass = co_await readListingPass(std::move(fetch), kMaxPages, before.resumeAt, stamp, workspaceId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // A page that cannot be read from where the last pass stopped may never be: the next one starts over.
    if (kv && before.resumeAt && stamp.holdsFor(workspaceId)) co_await kv->remove(key);
    std::rethrow_exception(failure);
  }
  if (pass.end == ListingEnd::stale) co_return;
  QStringList seen;
  seen.reserve(members->size());
  for (const WorkspaceMemberResponse& m : *members) seen.append(QString::number(m.userId));
  if (!kv && pass.end == ListingEnd::capped) pass.end = ListingEnd::lost;
  // Page numbers shift when members leave between passes: the next pass reads the last page again, so that
  // nobody moves past where it starts.
  if (pass.end == ListingEnd::capped) pass.resumeAt = QString::number(pass.resumeAt->toLongLong() - 1);
  const ListingOutcome outcome = listingOutcome(pass, before, seen);
  QList<AppWorkspaceMembersCompanion> rows = rowsOf(workspaceId, *members, clock->nowMs());
  if (!stamp.holdsFor(workspaceId)) co_return;
  if (outcome.reconcile) {
    co_await dao->reconcile(workspaceId, std::move(rows), listingIds(outcome.keep));
  } else if (!rows.isEmpty()) {
    co_await dao->upsertAll(std::move(rows));
  }
  if (kv && stamp.holdsFor(workspaceId)) co_await ListingProgress::write(*kv, key, outcome.progress);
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
  const MembersPage read = co_await remote->listMembers(0, query);
  if (read.items.isEmpty() || !stamp.holdsFor(workspaceId)) co_return;
  QList<AppWorkspaceMembersCompanion> rows = rowsOf(workspaceId, read.items, clock->nowMs());
  co_await dao->upsertAll(std::move(rows));
}

}  // namespace halvoren
