// createdChatListRefreshProvider: what the management controllers call once a chat has been created or
// joined (a new group or channel, a channel from the catalogue, an accepted invite), so that the chat list
// shows it without waiting for the next refresh. The default does nothing; the application joins it to the
// chat list controller's refresh.
//
//   ProviderContainer c({createdChatListRefreshProvider.overrideWithValue(
//       CreatedChatListRefresh([&container] {
//       container.read(chatListControllerProvider.notifier())->refresh(); }))});
//
// Called on the UI thread, never awaited: it must return at once and must not throw.
#pragma once

#include "foundation/di/provider.h"

#include <functional>

namespace halvoren {

using CreatedChatListRefresh = std::function<void()>;

extern const foundation::Provider<CreatedChatListRefresh> createdChatListRefreshProvider;

}  // namespace halvoren
