#include "app/features/chat/application/voice/voice_clip_queue.h"

#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/features/chat/domain/chat_message_attachment.h"

namespace halvoren {

std::optional<VoiceQueueEntry> nextVoiceClipAfter(const QList<ChatMessage>& messages, qint64 clipId,
                                                  const ChatMediaProxy& proxy) {
  qsizetype at = -1;
  for (qsizetype i = 0; i < messages.size(); ++i) {
    if (messages[i].id == clipId) {
      at = i;
      break;
    }
  }
  for (qsizetype i = at - 1; i >= 0 && at >= 0; --i) {
    const ChatMessage& m = messages[i];
    const auto* voice = std::get_if<VoiceContent>(&m.content);
    if (!voice || !m.id) continue;
    const std::optional<QString> url = proxy.blobOriginal(m);
    if (!url || url->isEmpty()) continue;
    std::optional<QString> key;
    for (const ChatAttachment& a : m.attachments) {
      if (a.kind == chat_media_kind::voice) {
        key = mediaCacheKeyFor(a.mediaUploadId, MediaCacheVariant::voice);
        break;
      }
    }
    return VoiceQueueEntry{.messageId = *m.id, .url = *url, .cacheKey = key, .durationMs = voice->durationMs};
  }
  return std::nullopt;
}

}  // namespace halvoren
