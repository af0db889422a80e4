#include "app/features/membership/data/members_local_repository.h"

#include "foundation/async/clock.h"
#include "foundation/json/json.h"

namespace halvoren {
namespace {

using api::WorkspaceMemberResponse;

// Clears the running mark however the sync ends.
struct SyncMark {
  std::shared_ptr<bool> flag;
  explicit SyncMark(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
  ~SyncMark() { *flag = false; }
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
                                               std::shared_ptr<foundation::Clock> clock)
    : remote_(std::move(remote)), dao_(std::move(dao)), clock_(std::move(clock)) {}

AppWorkspaceMembersCompanion MembersLocalRepository::rowOf(const QString& workspaceId,
                                                           const WorkspaceMemberResponse& m,
                                                           qint64 syncedAtMs) {
  AppWorkspaceMembersCompanion::InsertOptions options;
  if (m.lastName) options.lastName = *m.lastName;
  options.syncedAtMs = syncedAtMs;
  return AppWorkspaceMembersCompanion::insert(workspaceId, m.userId, m.firstName,
                                              QString::fromUtf8(foundation::dumpJson(m.toJson())), options);
}

QCoro::Task<> MembersLocalRepository::syncAll(QString workspaceId) {
  if (*syncing_) co_return;
  const SyncMark mark(syncing_);
  auto remote = remote_;
  auto dao = dao_;
  auto clock = clock_;
  QList<WorkspaceMemberResponse> members;
  bool complete = false;
  for (int page = 0; page < kMaxPages; ++page) {
    const MembersPage read = co_await remote->listMembers(page);
    members.append(read.items);
    if (!read.hasMore) {
      complete = read.paged;
      break;
    }
  }
  QList<AppWorkspaceMembersCompanion> rows = rowsOf(workspaceId, members, clock->nowMs());
  if (complete) {
    co_await dao->reconcile(workspaceId, std::move(rows));
  } else if (!rows.isEmpty()) {
    co_await dao->upsertAll(std::move(rows));
  }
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
  const MembersPage read = co_await remote->listMembers(0, query);
  if (read.items.isEmpty()) co_return;
  QList<AppWorkspaceMembersCompanion> rows = rowsOf(workspaceId, read.items, clock->nowMs());
  co_await dao->upsertAll(std::move(rows));
}

}  // namespace halvoren
