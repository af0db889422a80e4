// MinistriesException: the one failure of every ministry operation, with the reason the screens choose their
// text by and the server's message (or the HTTP client's own when no reply came). The data layer builds it
// from a failed exchange (mapMinistriesHttpFailure); managers and controllers catch exactly this type.
//
//   try { co_await repository->removeLeader(ministryId, userId); }
//   catch (const MinistriesException& e) { if (e.reason() == MinistriesErrorReason::lastLeader) … }
//
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"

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

class MinistriesException : public Error {
 public:
  explicit MinistriesException(MinistriesErrorReason reason, std::optional<QString> message = std::nullopt);

  MinistriesErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }

  // "MinistriesException(MinistriesErrorReason.notFound): <message>", the message empty when absent.
  QString toString() const { return Error::message(); }

 private:
  MinistriesErrorReason reason_;
  std::optional<QString> message_;
};

}  // namespace halvoren
