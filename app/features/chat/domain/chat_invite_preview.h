// ChatInvitePreview: what an invite token shows before the user joins — its status, the chat and the
// inviter's workspace, and the consent document joining may need.
//
//   ChatInvitePreview p = ChatInvitePreview::fromResponse(reply.data->data);
//   if (p.hasConsentDocument()) showConsent(*p.consentText);
//
// The server's expiry time is not kept. A value type; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren::api {
struct ChatInvitePreviewResponse;
}

namespace halvoren {

enum class ChatInviteStatusView { active, expired, exhausted, revoked };

struct ChatInvitePreview {
  ChatInviteStatusView status = ChatInviteStatusView::active;
  std::optional<QString> chatName;
  std::optional<QString> inviterWorkspaceName;
  std::optional<bool> consentRequired;
  std::optional<QString> consentVersion;
  std::optional<QString> consentHash;
  std::optional<QString> consentText;

  static ChatInvitePreview fromResponse(const api::ChatInvitePreviewResponse& response);

  // A version, a hash and a text that is more than white space; consentRequired is not looked at.
  bool hasConsentDocument() const;

  bool operator==(const ChatInvitePreview&) const = default;
};

}  // namespace halvoren
