// GroupsException: the one failure of every small-group operation, with the reason the screens choose their
// text by, the server's message (or the HTTP client's own when no reply came) and the HTTP failure it was made
// from. mapGroupsHttpException builds it from a failed exchange; the repositories throw what it returns.
//
//   try { co_await repository->removeMember(groupId, userId); }
//   catch (const GroupsException& e) { if (e.reason() == GroupsErrorReason::lastLeader) … }
//
// The reason comes from status 401 first, then from the server's error code (compared exactly), then from
// the status 429, 403 or 404; anything else is unknown. It carries no network flag: the group sync tells a
// network outage apart itself, before mapping. Value type; any thread.
#pragma once

#include "app/core/teams/form/teams_exception.h"

#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class GroupsErrorReason {
  unknown,
  unauthorized,
  moduleDisabled,
  notFound,
  lastLeader,
  chatNoOwner,
  memberNotInWorkspace,
  chatAlreadyBound,
  chatBindForbidden,
  chatBindOutsider,
  chatNotFound,
  chatNotReady,
  noChat,
  memberIsLeader,
  attendanceDisabled,
  attendanceInvalidMember,
  meetingNotFound,
  lastOwner,
  participantNotEligible,
  forbidden,
  rateLimited,
};

// "GroupsErrorReason.notFound", …
QString toString(GroupsErrorReason reason);

class GroupsException : public TeamsException {
 public:
  explicit GroupsException(GroupsErrorReason reason, std::optional<QString> message = std::nullopt,
                           std::optional<foundation::HttpException> cause = std::nullopt);

  // A reply that could not be read: reason unknown, no message, no cause.
  static const GroupsException& unreadableReply();

  GroupsErrorReason reason() const { return reason_; }

 private:
  GroupsErrorReason reason_;
};

// Never throws; looks at nothing of the failure but its reply and its own message.
GroupsException mapGroupsHttpException(const foundation::HttpException& failure);

}  // namespace halvoren
