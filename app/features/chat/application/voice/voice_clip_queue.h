// The next voice clip of a chat: after the clip that just played, the next newer message with a voice note
// that can be fetched. The player moves on to it and loads it ahead.
//
//   auto next = nextVoiceClipAfter(chatState.messages, finishedMessageId, proxy);
//   if (next) co_await player->toggle(next->messageId, next->url, next->cacheKey, chatId, ...);
//
// Pure; UI thread only like its inputs.
#pragma once

#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/domain/chat_message.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct VoiceQueueEntry {
  qint64 messageId = 0;
  QString url;                      // the original variant of the voice attachment
  std::optional<QString> cacheKey;  // of the first voice attachment, variant voice; none without one
  qint64 durationMs = 0;

  bool operator==(const VoiceQueueEntry&) const = default;
};

// `messages` newest first, as the chat controller holds them. None when `clipId` is not among them or no
// newer voice message can be played.
std::optional<VoiceQueueEntry> nextVoiceClipAfter(const QList<ChatMessage>& messages, qint64 clipId,
                                                  const ChatMediaProxy& proxy);

}  // namespace halvoren
