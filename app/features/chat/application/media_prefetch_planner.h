// The media prefetch plans of the chat feature:
// - activityPrefetchRequests: what the chats list asks the media prefetcher to fetch when a chat's activity
//   event names new media, so the pictures, voice notes and files are in the cache before the chat is opened.
//   Pictures are fetched as thumbnails (grid for several images, preview for one, the poster of a video) and
//   only once the server says their thumbnails are ready; videos, voice notes and files as their originals.
// - collectPrefetchRequests: what an open chat asks for its newest messages and for each message arriving:
//   a single picture at preview size, the pictures of albums and multi-picture messages as tiles or grid
//   thumbnails, video posters, and videos, voice notes and files as their originals; earlier messages of the
//   list first.
//
//   auto requests = activityPrefetchRequests(event, PrefetchChatKind::group, proxy);
//   if (!requests.isEmpty()) coordinator->enqueueAll(requests);      // scope "chat-list", priority 0
//   coordinator->enqueueAll(collectPrefetchRequests(newest40, proxy, PrefetchChatKind::group, u"chat:7"_s));
//
// Pure functions; any thread.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "app/core/storage/media_cache/prefetch/media_prefetch_request.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/domain/chat_message.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

inline const QString kChatListPrefetchScope = QStringLiteral("chat-list");

QList<MediaPrefetchRequest> activityPrefetchRequests(const ChatActivityEvent& event,
                                                     std::optional<PrefetchChatKind> chatKind,
                                                     const ChatMediaProxy& proxy);
PrefetchChatKind prefetchChatKindOf(ChatType chatType);

// The requests of the messages in the order given (newest first); the message at position i of n gets the
// priority n + basePriority - i.
QList<MediaPrefetchRequest> collectPrefetchRequests(const QList<ChatMessage>& messages,
                                                    const ChatMediaProxy& proxy,
                                                    std::optional<PrefetchChatKind> chatKind,
                                                    const QString& scope, int basePriority = 0);

}  // namespace halvoren
