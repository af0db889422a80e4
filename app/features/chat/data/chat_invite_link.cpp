#include "app/features/chat/data/chat_invite_link.h"

#include "app/core/deeplink/halvoren_link.h"
#include "foundation/http/url_encoding.h"
#include "halvoren_api/model/chat_invites_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString ChatInviteLink::shareUrl() const {
  return u"https://"_s + halvorenWebHost() + u"/i/"_s + foundation::encodePathSegment(token);
}

ChatInviteSummary ChatInviteSummary::fromResponse(const api::ChatInviteSummaryResponse& summary) {
  ChatInviteSummary s;
  s.id = summary.id;
  if (!summary.unlimitedUses) s.maxUses = summary.maxUses;
  s.usedCount = summary.usedCount;
  s.expiresAt = summary.expiresAt;
  return s;
}

}  // namespace halvoren
