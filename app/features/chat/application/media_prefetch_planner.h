// activityPrefetchRequests: what the chats list asks the media prefetcher to fetch when a chat's activity
// event names new media, so the pictures, voice notes and files are in the cache before the chat is opened.
// Pictures are fetched as thumbnails (grid for several images, preview for one, the poster of a video) and
// only once the server says their thumbnails are ready; videos, voice notes and files as their originals.
//
//   auto requests = activityPrefetchRequests(event, PrefetchChatKind::group, proxy);
//   if (!requests.isEmpty()) coordinator->enqueueAll(requests);      // scope "chat-list", priority 0
//
// Pure functions; any thread.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "app/core/storage/media_cache/prefetch/media_prefetch_request.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_media_proxy.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

inline const QString kChatListPrefetchScope = QStringLiteral("chat-list");

QList<MediaPrefetchRequest> activityPrefetchRequests(const ChatActivityEvent& event,
                                                     std::optional<PrefetchChatKind> chatKind,
                                                     const ChatMediaProxy& proxy);
PrefetchChatKind prefetchChatKindOf(ChatType chatType);

}  // namespace halvoren
