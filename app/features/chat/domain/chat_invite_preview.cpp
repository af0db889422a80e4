#include "app/features/chat/domain/chat_invite_preview.h"

#include "halvoren_api/model/chat_invites_models.h"

namespace halvoren {

ChatInvitePreview ChatInvitePreview::fromResponse(const api::ChatInvitePreviewResponse& r) {
  ChatInvitePreview preview;
  switch (r.status) {
    case api::ChatInviteStatus::ACTIVE:
      preview.status = ChatInviteStatusView::active;
      break;
    case api::ChatInviteStatus::EXPIRED:
      preview.status = ChatInviteStatusView::expired;
      break;
    case api::ChatInviteStatus::EXHAUSTED:
      preview.status = ChatInviteStatusView::exhausted;
      break;
    case api::ChatInviteStatus::REVOKED:
      preview.status = ChatInviteStatusView::revoked;
      break;
  }
  preview.chatName = r.chatName;
  preview.inviterWorkspaceName = r.inviterWorkspaceName;
  preview.consentRequired = r.consentRequired;
  preview.consentVersion = r.consentVersion;
  preview.consentHash = r.consentHash;
  preview.consentText = r.consentText;
  return preview;
}

bool ChatInvitePreview::hasConsentDocument() const {
  return consentVersion && consentHash && consentText && !consentText->trimmed().isEmpty();
}

}  // namespace halvoren
