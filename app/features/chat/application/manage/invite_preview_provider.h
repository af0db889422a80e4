// invitePreviewProvider: the public preview of a chat invite token, shown before the user accepts it
// (screen-scoped: fetched again when the token is watched anew, when it is invalidated, and when the chat
// repository is replaced). A refusal (inviteNotFound, inviteExpired, …) is the provider's error value.
//
//   scope_.watch(invitePreviewProvider(token), [this](const AsyncValue<ChatInvitePreview>& v) { render(v);
//   }); container.invalidate(invitePreviewProvider(token));   // "Try again"
//
// UI thread only.
#pragma once

#include "app/features/chat/domain/chat_invite_preview.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/ref.h"

#include <QtCore/QString>

namespace halvoren {

QCoro::Task<ChatInvitePreview> loadInvitePreview(foundation::Ref ref, QString token);

extern const foundation::FutureFamily<ChatInvitePreview, QString> invitePreviewProvider;

}  // namespace halvoren
