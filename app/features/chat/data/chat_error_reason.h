// ChatErrorReason: which refusal a failed chat operation met (not a participant, poll closed, invite
// expired, …), so that controllers and screens pick their texts, retries and rollbacks from it.
//
//   if (e.reason() == ChatErrorReason::chatPinLimit) return ChatMembershipOutcome::pinLimit;
//   chatErrorReasonName(ChatErrorReason::pollClosed);   // "pollClosed"
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ChatErrorReason {
  unauthorized,
  notVisible,
  notParticipant,
  notAllowed,
  reactionLimit,
  pollCreateForbidden,
  contactShareForbidden,
  forwardForbidden,
  capabilityDenied,
  pollCloseForbidden,
  notOwner,
  notAdminOrOwner,
  pinLimit,
  chatPinLimit,
  participantNotEligible,
  channelCreateForbidden,
  channelNotSubscribable,
  channelNotEligible,
  notAPoll,
  pollClosed,
  pollOptionNotFound,
  lastOwner,
  chatOrgManaged,
  taskChatRosterManaged,
  invalidChatType,
  messageNotFound,
  consentInvalid,
  inviteInvalidParameters,
  inviteCascadeForbidden,
  inviteLimitExceeded,
  inviteExpired,
  inviteRevoked,
  inviteExhausted,
  inviteNotFound,
  rateLimited,
  chatNotFound,
  unknown,
};

QString chatErrorReasonName(ChatErrorReason reason);
// "ChatErrorReason.<name>".
QString toString(ChatErrorReason reason);

// The reason of a reply with this status and error code (none when the body held no readable code).
ChatErrorReason chatErrorReasonFor(int status, const std::optional<QString>& code);

}  // namespace halvoren
