#include "app/features/membership/application/members_list_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/attach_local_first_sync.h"
#include "app/features/membership/application/members_repository_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace halvoren {

namespace {

QString searchTextOf(const api::WorkspaceMemberResponse& m) {
  return QStringList{m.firstName, m.lastName.value_or(QString()), m.username.value_or(QString()),
                     m.displayTitle.value_or(QString())}
      .join(QLatin1Char(' '));
}

QSet<QString> allowedStatuses(MembershipFilter filter) {
  QSet<QString> names;
  for (const api::MembershipStatus status : statusesForFilter(filter)) names.insert(api::toWire(status));
  return names;
}

std::optional<QString> signedInWorkspace(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated || state.workspaceId().isEmpty()) return std::nullopt;
  return state.workspaceId();
}

// The server's matches reach the list through the mirror; a failed search changes nothing the user sees.
QCoro::Task<> mergeQuietly(std::shared_ptr<MembersLocalRepository> local, QString workspaceId,
                           QString query) {
  try {
    auto merge = local->mergeSearch(workspaceId, query);
    co_await std::move(merge);
  } catch (...) {
  }
}

}  // namespace

MemberSearchList::MemberSearchList(WorkspaceMembers members) : members_(std::move(members)) {
  QStringList texts;
  texts.reserve(members_.size());
  for (const api::WorkspaceMemberResponse& m : members_) texts.append(searchTextOf(m));
  index_ = SearchKeyIndex(texts);
}

WorkspaceMembers filterMembers(const MemberSearchList& list, MembershipFilter filter, const QString& query) {
  const QSet<QString> allowed = allowedStatuses(filter);
  const WorkspaceMembers& members = list.members();
  WorkspaceMembers kept;
  const auto keep = [&](qsizetype at) {
    if (allowed.isEmpty() || allowed.contains(members[at].status)) kept.append(members[at]);
  };
  if (query.trimmed().isEmpty()) {
    for (qsizetype at = 0; at < members.size(); ++at) keep(at);
  } else {
    for (const qsizetype at : list.index().matching(query)) keep(at);
  }
  return kept;
}

WorkspaceMembers filterMembers(const WorkspaceMembers& members, MembershipFilter filter,
                               const QString& query) {
  return filterMembers(MemberSearchList(members), filter, query);
}

MembersListController::MembersListController(foundation::Ref& ref)
    : memory_(ref.watch(membersListMemoryProvider)),
      clock_(ref.watch(foundation::clockProvider)),
      container_(&ref.container()),
      workspaceId_(signedInWorkspace(ref.watch(authStateControllerProvider))) {
  // A pending server search belongs to this build; the query itself stays for the next one.
  ref.onDispose([memory = memory_] { memory->searchTimer.cancel(); });
  if (!workspaceId_) return;
  local_ = ref.watch(membersLocalRepositoryProvider);
  const foundation::LifetimeToken alive = ref.lifetimeToken();
  ref.own(local_->watch(*workspaceId_)
              .listen(
                  [this, alive](const WorkspaceMembers& members) {
                    if (alive) mirrorDelivered(members);
                  },
                  [this, alive](std::exception_ptr error) {
                    if (alive) syncFailed(std::move(error));
                  }));
  loop_ = attachLocalFirstSync(
      ref, QStringLiteral("members"),
      [local = local_, workspaceId = *workspaceId_] { return local->syncAll(workspaceId); },
      [this, alive](std::exception_ptr error) {
        if (alive) syncFailed(std::move(error));
      });
}

QCoro::Task<MembersListState> MembersListController::build() {
  // The cached members answer at once (on a rebuild, the previous build's); the mirror and the
  // synchronisation bring the rest.
  if (!workspaceId_) co_return MembersListState{};
  co_return snapshot();
}

MembersListState MembersListController::snapshot() const {
  return MembersListState{filterMembers(memory_->cached, memory_->filter, memory_->query), memory_->query,
                          memory_->filter};
}

void MembersListController::publishSnapshot() {
  if (state().hasValue()) setData(snapshot());
}

void MembersListController::mirrorDelivered(const WorkspaceMembers& members) {
  memory_->cached = MemberSearchList(members);
  // Also after an error: a list that arrives brings the data back. An empty mirror brings nothing back: a sync
  // that failed before the mirror's first answer stays shown.
  if (state().hasError() && !state().hasValue() && members.isEmpty()) return;
  if (!state().isLoading() || state().hasValue()) setData(snapshot());
}

void MembersListController::syncFailed(std::exception_ptr error) {
  // With members cached the list stays as it is; the loop retries on its own schedule.
  if (!memory_->cached.members().isEmpty()) return;
  // Not an error over the empty list of the first answer: the screen shows the failure itself.
  setState(foundation::AsyncValue<MembersListState>::error(std::move(error)));
}

void MembersListController::search(const QString& query) {
  if (query == memory_->query) return;
  memory_->query = query;
  publishSnapshot();
  memory_->searchTimer.cancel();
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) return;
  foundation::ProviderContainer* container = container_;
  memory_->searchTimer = clock_->singleShot(kSearchDelay, [container, trimmed] {
    const std::optional<QString> workspaceId =
        signedInWorkspace(container->read(authStateControllerProvider));
    if (!workspaceId) return;
    foundation::spawn(mergeQuietly(container->read(membersLocalRepositoryProvider), *workspaceId, trimmed),
                      QStringLiteral("[Members]"));
  });
}

void MembersListController::setFilter(MembershipFilter filter) {
  if (filter == memory_->filter) return;
  memory_->filter = filter;
  publishSnapshot();
}

QCoro::Task<> MembersListController::refresh() {
  if (!loop_) co_return;
  auto loop = loop_;
  co_await loop->run();
}

const foundation::Provider<std::shared_ptr<MembersListMemory>> membersListMemoryProvider =
    foundation::Provider<std::shared_ptr<MembersListMemory>>::autoDispose(
        QStringLiteral("membersListMemoryProvider"),
        [](foundation::Ref&) { return std::make_shared<MembersListMemory>(); });

const foundation::AsyncNotifierProvider<MembersListController> membersListControllerProvider =
    foundation::AsyncNotifierProvider<MembersListController>::autoDispose(
        QStringLiteral("membersListControllerProvider"));

QCoro::Task<std::optional<MembershipException>> MembershipMutations::changeRole(
    qint64 userId, std::optional<qint64> roleId, std::optional<QList<qint64>> additionalRoleIds) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<MembershipRepository> repo = container->read(membershipRepositoryProvider);
  try {
    auto change = repo->changeRole(userId, roleId, std::move(additionalRoleIds));
    co_await std::move(change);
  } catch (const MembershipException& refused) {
    co_return refused;
  }
  container->invalidate(membersListControllerProvider);
  co_return std::nullopt;
}

QCoro::Task<std::optional<MembershipException>> MembershipMutations::acceptMembership(
    qint64 userId, foundation::DateTime memberSince) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<MembershipRepository> repo = container->read(membershipRepositoryProvider);
  try {
    auto accept = repo->acceptMembership(userId, memberSince);
    co_await std::move(accept);
  } catch (const MembershipException& refused) {
    co_return refused;
  }
  container->invalidate(membersListControllerProvider);
  co_return std::nullopt;
}

const foundation::Provider<std::shared_ptr<MembershipMutations>> membershipMutationsProvider =
    foundation::Provider<std::shared_ptr<MembershipMutations>>::autoDispose(
        QStringLiteral("membershipMutationsProvider"),
        [](foundation::Ref& ref) { return std::make_shared<MembershipMutations>(&ref.container()); });

const foundation::FutureProvider<QList<api::WorkspaceRoleResponse>> workspaceRolesProvider =
    foundation::FutureProvider<QList<api::WorkspaceRoleResponse>>::autoDispose(
        QStringLiteral("workspaceRolesProvider"),
        [](foundation::Ref ref) -> QCoro::Task<QList<api::WorkspaceRoleResponse>> {
          std::shared_ptr<MembershipRepository> repo = ref.read(membershipRepositoryProvider);
          co_return co_await repo->listRoles();
        });

}  // namespace halvoren
