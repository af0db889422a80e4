// MembershipException: the one failure of the member and role calls, with the reason the screens choose
// their text by and the server's message when it gave one.
//
//   try { co_await repository->changeRole(7, 3, std::nullopt); }
//   catch (const MembershipException& e) { if (e.reason() == MembershipErrorReason::ownerImmutable) … }
//
// The reason comes from the server's error code first ("WORKSPACE.OWNER_STATUS_IMMUTABLE", …), then from the
// status 401; everything else, a failure without a reply included, is unknown. Value type; any thread.
#pragma once

#include "app/core/offline/sync_failure.h"

#include "foundation/async/error.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class MembershipErrorReason { ownerImmutable, invalidStatus, permissionDenied, unauthorized, unknown };

// "MembershipErrorReason.ownerImmutable", …
QString toString(MembershipErrorReason reason);

// The reason for a failed reply's error code and status (either may be missing).
MembershipErrorReason membershipReasonFor(const std::optional<QString>& code, std::optional<int> status);

// A failure without any reply (the server unreachable, a time-out) says so, so that a synchronisation loop
// retries it as an outage and the lists do not show it as a refusal.
class MembershipException : public Error, public SyncFailure {
 public:
  MembershipException(MembershipErrorReason reason, std::optional<QString> message, bool noReply = false);

  bool isNetwork() const override { return noReply_; }

  MembershipErrorReason reason() const { return reason_; }
  const std::optional<QString>& serverMessage() const { return serverMessage_; }
  // "MembershipException(MembershipErrorReason.unknown): <message>".
  QString toString() const;

 private:
  MembershipErrorReason reason_;
  std::optional<QString> serverMessage_;
  bool noReply_ = false;
};

}  // namespace halvoren
