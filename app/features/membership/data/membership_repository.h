// MembershipRepository: the member and role calls of the active workspace — one page of members, the roles,
// a change of a member's roles and the acceptance of a person as a member. The paths name no workspace: the
// server answers for the session's active one.
//
//   MembershipRepository repo(httpClient);
//   MembersPage page = co_await repo.listMembers(0, u"anna"_s);     // 100 a page; blank search is none
//   co_await repo.changeRole(7, 3, std::nullopt);                    // base role only
//
// Every failure of a request is a MembershipException (reason by the server's error code, then 401). Holds
// only the HTTP client; UI thread.
#pragma once

#include "app/features/membership/domain/membership_exception.h"

#include "foundation/async/task.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class HttpClient;
}

namespace halvoren {

struct MembersPage {
  QList<api::WorkspaceMemberResponse> items;
  // A further page exists.
  bool hasMore = false;
  // The reply said where it stands in the list (its pagination); without it nothing says the list ended
  // here, so the page cannot close a complete snapshot.
  bool paged = false;
};

class MembershipRepository {
 public:
  static constexpr qint64 kPageSize = 100;

  explicit MembershipRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<MembersPage> listMembers(qint64 page, std::optional<QString> search = std::nullopt) const;
  QCoro::Task<QList<api::WorkspaceRoleResponse>> listRoles() const;
  // A none argument leaves its key out: a base role alone, the whole new list of additional roles alone, or
  // both.
  QCoro::Task<> changeRole(qint64 userId, std::optional<qint64> roleId,
                           std::optional<QList<qint64>> additionalRoleIds) const;
  // Makes the person a member since the calendar day of `memberSince` in local time, sent as that day's
  // midnight UTC.
  QCoro::Task<> acceptMembership(qint64 userId, foundation::DateTime memberSince) const;

  // The midnight UTC of `memberSince`'s local calendar day.
  static foundation::DateTime memberSinceDay(const foundation::DateTime& memberSince);

 private:
  std::shared_ptr<foundation::HttpClient> client_;
};

// The exception of a failed member or role call; other errors are rethrown unchanged.
[[noreturn]] void throwMembershipFailure(std::exception_ptr failure);

}  // namespace halvoren
