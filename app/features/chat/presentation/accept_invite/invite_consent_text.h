// What the accept-invite screen derives from an invite's preview: whether consent is asked (an absent answer
// counts as asked), the consent document as plain text, and the message of a refused acceptance.
//
//   if (inviteNeedsConsent(preview)) document->setText(inviteConsentPlainText(preview.consentText));
//   banner->setText(inviteAcceptErrorText(ChatErrorReason::inviteExpired, strings));
//
// Pure; UI thread for the texts.
#pragma once

#include "app/features/chat/data/chat_error_reason.h"
#include "app/features/chat/domain/chat_invite_preview.h"
#include "app/l10n/chat_accept_invite_strings.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

bool inviteNeedsConsent(const ChatInvitePreview& preview);

// Line-break and closing tags become line breaks, other tags go, the common entities are decoded ("&amp;"
// first), runs of three or more line breaks shrink to two, and the ends are trimmed. None counts as empty.
QString inviteConsentPlainText(const std::optional<QString>& html);

QString inviteAcceptErrorText(ChatErrorReason reason, const ChatAcceptInviteStrings& strings);

}  // namespace halvoren
