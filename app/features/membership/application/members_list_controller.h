// The member list of the membership module and what a leader may do to it:
// - membersListControllerProvider: the active workspace's members from the local mirror, narrowed by the
//   filter tab and the query; the mirror is kept fresh under the list key "members" (first pass at once,
//   retried on the list's own schedule) and a typed query merges the server's matches in after 350 ms;
// - filterMembers: the narrowing itself, over names folded once per member list (MemberSearchList);
// - membershipMutationsProvider: a role change and an acceptance, each answering its refusal instead of
//   throwing, then a fresh list;
// - workspaceRolesProvider: the workspace's roles, loaded each time the role picker opens.
//
//   scope_.watch(membersListControllerProvider, [this](const AsyncValue<MembersListState>& v) { show(v); });
//   container.read(membersListControllerProvider.notifier())->search(u"ann"_s);
//   std::optional<MembershipException> refused = co_await mutations->changeRole(7, 3, std::nullopt);
//
// The query, the filter and the cached members outlive a rebuild of the list (a session change, a
// mutation) and end when nobody watches it. UI thread only.
#pragma once

#include "app/core/offline/sync_retry_loop.h"
#include "app/core/utils/search_key_index.h"
#include "app/features/membership/data/members_local_repository.h"
#include "app/features/membership/domain/membership_exception.h"
#include "app/features/membership/domain/membership_status.h"

#include "foundation/async/duration.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

using WorkspaceMembers = QList<api::WorkspaceMemberResponse>;

// A member list with the search text of each member (first name, last name, username and display title,
// joined by single blanks) folded once, for filtering on every keystroke.
class MemberSearchList {
 public:
  MemberSearchList() = default;
  explicit MemberSearchList(WorkspaceMembers members);

  const WorkspaceMembers& members() const { return members_; }
  const SearchKeyIndex& index() const { return index_; }

 private:
  WorkspaceMembers members_;
  SearchKeyIndex index_;
};

// The members whose status the filter lists (any status for `all`) and whose search text contains the
// trimmed query (lower case, "ё" as "е"), in the given order.
WorkspaceMembers filterMembers(const MemberSearchList& members, MembershipFilter filter,
                               const QString& query);
WorkspaceMembers filterMembers(const WorkspaceMembers& members, MembershipFilter filter,
                               const QString& query);

struct MembersListState {
  WorkspaceMembers members;
  // As last given to search(), not trimmed.
  QString query;
  MembershipFilter filter = MembershipFilter::all;

  bool operator==(const MembersListState&) const = default;
};

// What the list keeps across its rebuilds: held by a provider the list watches, so it ends with the list.
struct MembersListMemory {
  MemberSearchList cached;
  QString query;
  MembershipFilter filter = MembershipFilter::all;
  foundation::Timer searchTimer;
};

class MembersListController : public foundation::AsyncNotifier<MembersListState> {
 public:
  static constexpr foundation::Duration kSearchDelay = std::chrono::milliseconds(350);

  explicit MembersListController(foundation::Ref& ref);

  QCoro::Task<MembersListState> build() override;

  void search(const QString& query);
  void setFilter(MembershipFilter filter);
  // One synchronisation pass; at once while a pass runs (that pass then repeats).
  QCoro::Task<> refresh();

 private:
  MembersListState snapshot() const;
  void publishSnapshot();
  void mirrorDelivered(const WorkspaceMembers& members);
  void syncFailed(std::exception_ptr error);

  std::shared_ptr<MembersListMemory> memory_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<MembersLocalRepository> local_;
  foundation::ProviderContainer* container_ = nullptr;
  // The session's workspace; none when not signed in with one (nothing is read or synchronised then).
  std::optional<QString> workspaceId_;
  std::shared_ptr<SyncRetryLoop> loop_;
};

extern const foundation::Provider<std::shared_ptr<MembersListMemory>> membersListMemoryProvider;
extern const foundation::AsyncNotifierProvider<MembersListController> membersListControllerProvider;

class MembershipMutations {
 public:
  explicit MembershipMutations(foundation::ProviderContainer* container) : container_(container) {}

  // None on success (the list is then built again and synchronised); the refusal otherwise. Errors that are
  // no MembershipException pass through.
  QCoro::Task<std::optional<MembershipException>> changeRole(qint64 userId, std::optional<qint64> roleId,
                                                             std::optional<QList<qint64>> additionalRoleIds);
  QCoro::Task<std::optional<MembershipException>> acceptMembership(qint64 userId,
                                                                   foundation::DateTime memberSince);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<MembershipMutations>> membershipMutationsProvider;

extern const foundation::FutureProvider<QList<api::WorkspaceRoleResponse>> workspaceRolesProvider;

}  // namespace halvoren
