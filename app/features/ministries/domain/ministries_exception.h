// MinistriesException: the one failure of every ministry operation, with the reason the screens choose their
// text by and the server's message (or the HTTP client's own when no reply came). The data layer builds it
// from a failed exchange (mapMinistriesHttpFailure); managers and controllers catch exactly this type.
//
//   try { co_await repository->removeLeader(ministryId, userId); }
//   catch (const MinistriesException& e) { if (e.reason() == MinistriesErrorReason::lastLeader) … }
//
// Value type; any thread.
#pragma once

#include "app/core/teams/form/teams_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class MinistriesErrorReason {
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
  lastOwner,
  participantNotEligible,
  parentCycle,
  treeTooDeep,
  parentArchived,
  parentNotFound,
  parentSelf,
  forbidden,
  rateLimited,
  unknown,
};

// "MinistriesErrorReason.notFound", …
QString toString(MinistriesErrorReason reason);

class MinistriesException : public TeamsException {
 public:
  explicit MinistriesException(MinistriesErrorReason reason, std::optional<QString> message = std::nullopt);

  MinistriesErrorReason reason() const { return reason_; }

 private:
  MinistriesErrorReason reason_;
};

}  // namespace halvoren
