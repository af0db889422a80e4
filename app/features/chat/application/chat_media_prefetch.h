// chatMediaPrefetchProvider: where an open chat sends the media of its messages to be cached ahead of
// display, and where it drops what it queued when it closes. By default the requests of
// collectPrefetchRequests go to the running client's media prefetcher under the chat's scope ("chat:" + id);
// tests override it to see what a chat asks for.
//
//   const ChatMediaPrefetch prefetch = container.read(chatMediaPrefetchProvider);
//   prefetch.enqueue(newest40, PrefetchChatKind::group, u"chat:7"_s, 0);
//   prefetch.cancelScope(u"chat:7"_s);                       // the chat closed
//
// Keep-alive; UI thread only. Both return at once and never throw.
#pragma once

#include "app/core/storage/media_cache/prefetch/media_prefetch_request.h"
#include "app/features/chat/domain/chat_message.h"

#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

struct ChatMediaPrefetch {
  // The media of the messages, newest first, the first of them fetched first, above `basePriority`.
  std::function<void(const QList<ChatMessage>& messages, std::optional<PrefetchChatKind> chatKind,
                     const QString& scope, int basePriority)>
      enqueue;
  std::function<void(const QString& scope)> cancelScope;
};

ChatMediaPrefetch chatMediaPrefetchWith(foundation::Ref& ref);

extern const foundation::Provider<ChatMediaPrefetch> chatMediaPrefetchProvider;

}  // namespace halvoren
