// chatUnreadBreakdownProvider: the server's unread counts of the user, in all and per workspace, for the
// workspace switcher and the chats tab; none while the last fetch failed or gave no data.
//
//   const auto breakdown = ref.watch(chatUnreadBreakdownProvider);   // AsyncValue<optional<…>>
//   int others = breakdown.value() && *breakdown.value()
//                    ? (*breakdown.value())->workspacesWithUnreadBesides(activeId) : 0;
//
// Fetched again whenever the session state changes (sign-in, workspace switch, sign-out) and whenever the
// app comes back to the foreground or leaves it. Auto-dispose; UI thread only.
#pragma once

#include "app/core/auth/auth_state_controller.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/domain/unread_totals.h"

#include "foundation/di/future_provider.h"

#include <optional>

namespace halvoren {

QCoro::Task<std::optional<ChatUnreadBreakdown>> loadChatUnreadBreakdown(foundation::Ref ref);

extern const foundation::FutureProvider<std::optional<ChatUnreadBreakdown>> chatUnreadBreakdownProvider;

}  // namespace halvoren
