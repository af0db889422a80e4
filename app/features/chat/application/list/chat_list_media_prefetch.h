// chatListMediaPrefetchProvider: where the chats list sends the media that a chat's activity event names, so
// they are cached before the chat is opened. By default the requests of activityPrefetchRequests go to the
// running client's media prefetcher; tests override it to see what the list asks for.
//
//   container.read(chatListMediaPrefetchProvider)(event, PrefetchChatKind::group);
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "app/core/storage/media_cache/prefetch/media_prefetch_request.h"

#include "foundation/di/provider.h"

#include <functional>

namespace halvoren {

using ChatListMediaPrefetch = std::function<void(const ChatActivityEvent& event, PrefetchChatKind chatKind)>;

ChatListMediaPrefetch prefetchActivityMediaWith(foundation::Ref& ref);

extern const foundation::Provider<ChatListMediaPrefetch> chatListMediaPrefetchProvider;

}  // namespace halvoren
