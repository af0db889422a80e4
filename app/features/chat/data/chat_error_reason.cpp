#include "app/features/chat/data/chat_error_reason.h"

#include <iterator>

namespace halvoren {
namespace {

using R = ChatErrorReason;

// Names in declaration order.
constexpr const char* kNames[] = {
    "unauthorized",
    "notVisible",
    "notParticipant",
    "notAllowed",
    "reactionLimit",
    "pollCreateForbidden",
    "contactShareForbidden",
    "forwardForbidden",
    "capabilityDenied",
    "pollCloseForbidden",
    "notOwner",
    "notAdminOrOwner",
    "pinLimit",
    "chatPinLimit",
    "participantNotEligible",
    "channelCreateForbidden",
    "channelNotSubscribable",
    "channelNotEligible",
    "notAPoll",
    "pollClosed",
    "pollOptionNotFound",
    "lastOwner",
    "chatOrgManaged",
    "taskChatRosterManaged",
    "invalidChatType",
    "messageNotFound",
    "consentInvalid",
    "inviteInvalidParameters",
    "inviteCascadeForbidden",
    "inviteLimitExceeded",
    "inviteExpired",
    "inviteRevoked",
    "inviteExhausted",
    "inviteNotFound",
    "rateLimited",
    "chatNotFound",
    "unknown",
};
static_assert(std::size(kNames) == int(R::unknown) + 1);

struct CodeRow {
  int status;
  const char16_t* code;
  R reason;
};

// Status and code must both match; the first matching row wins.
constexpr CodeRow kCodeRows[] = {
    {403, u"CHAT.NOT_VISIBLE", R::notVisible},
    {403, u"MESSENGER.NOT_PARTICIPANT", R::notParticipant},
    {403, u"MESSENGER.CANNOT_EDIT_MESSAGE", R::notAllowed},
    {403, u"MESSENGER.CANNOT_DELETE_MESSAGE", R::notAllowed},
    {403, u"MESSENGER.REACTION_LIMIT_EXCEEDED", R::reactionLimit},
    {403, u"MESSENGER.POLL_CREATE_FORBIDDEN", R::pollCreateForbidden},
    {403, u"MESSENGER.CONTACT_SHARE_FORBIDDEN", R::contactShareForbidden},
    {403, u"MESSENGER.FORWARD_FORBIDDEN", R::forwardForbidden},
    {403, u"MESSENGER.CAPABILITY_DENIED", R::capabilityDenied},
    {403, u"MESSENGER.POLL_CLOSE_FORBIDDEN", R::pollCloseForbidden},
    {403, u"MESSENGER.NOT_OWNER", R::notOwner},
    {403, u"MESSENGER.NOT_ADMIN_OR_OWNER", R::notAdminOrOwner},
    {403, u"MESSENGER.PIN_LIMIT_EXCEEDED", R::pinLimit},
    {400, u"MESSENGER.CHAT_PIN_LIMIT", R::chatPinLimit},
    {403, u"CHAT.PARTICIPANT_NOT_ELIGIBLE", R::participantNotEligible},
    {403, u"CHANNEL.CREATE_FORBIDDEN", R::channelCreateForbidden},
    {403, u"CHANNEL.NOT_SUBSCRIBABLE", R::channelNotSubscribable},
    {403, u"CHANNEL.NOT_ELIGIBLE", R::channelNotEligible},
    {400, u"MESSENGER.NOT_A_POLL", R::notAPoll},
    {400, u"MESSENGER.POLL_CLOSED", R::pollClosed},
    {400, u"MESSENGER.POLL_OPTION_NOT_FOUND", R::pollOptionNotFound},
    {400, u"MESSENGER.LAST_OWNER", R::lastOwner},
    {409, u"MESSENGER.CHAT_ORG_MANAGED", R::chatOrgManaged},
    {409, u"MESSENGER.TASK_CHAT_ROSTER_MANAGED", R::taskChatRosterManaged},
    {400, u"MESSENGER.INVALID_CHAT_TYPE", R::invalidChatType},
    {409, u"MESSENGER.INVALID_CHAT_TYPE", R::invalidChatType},
    {404, u"MESSENGER.MESSAGE_NOT_FOUND", R::messageNotFound},
    {404, u"MESSENGER.NOT_PARTICIPANT", R::notParticipant},
    {400, u"MESSENGER.CONSENT_INVALID", R::consentInvalid},
    {400, u"MESSENGER.INVITE_INVALID_PARAMETERS", R::inviteInvalidParameters},
    {403, u"MESSENGER.INVITE_CASCADE_FORBIDDEN", R::inviteCascadeForbidden},
    {409, u"MESSENGER.INVITE_LIMIT_EXCEEDED", R::inviteLimitExceeded},
    {410, u"MESSENGER.INVITE_EXPIRED", R::inviteExpired},
    {410, u"MESSENGER.INVITE_REVOKED", R::inviteRevoked},
    {410, u"MESSENGER.INVITE_EXHAUSTED", R::inviteExhausted},
    {404, u"MESSENGER.INVITE_NOT_FOUND", R::inviteNotFound},
};

}  // namespace

QString chatErrorReasonName(ChatErrorReason reason) { return QString::fromLatin1(kNames[int(reason)]); }

QString toString(ChatErrorReason reason) {
  return QStringLiteral("ChatErrorReason.") + chatErrorReasonName(reason);
}

ChatErrorReason chatErrorReasonFor(int status, const std::optional<QString>& code) {
  if (status == 401) return R::unauthorized;
  if (code) {
    for (const CodeRow& row : kCodeRows) {
      if (row.status == status && *code == QStringView(row.code)) return row.reason;
    }
  }
  if (status == 429) return R::rateLimited;
  if (status == 404) return R::chatNotFound;
  return R::unknown;
}

}  // namespace halvoren
