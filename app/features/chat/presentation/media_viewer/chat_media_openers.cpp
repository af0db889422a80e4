#include "app/features/chat/presentation/media_viewer/chat_media_openers.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"
#include "app/features/chat/presentation/media_viewer/chat_media_collect.h"
#include "app/features/chat/presentation/media_viewer/chat_media_viewer_feed.h"

#include "foundation/async/spawn.h"

#include <variant>

namespace halvoren {

namespace {
const QString kOpenerArea = QStringLiteral("[ChatMedia]");
}  // namespace

std::optional<MediaViewerArgs> chatBubbleMediaArgs(const QList<ChatMessage>& newestFirst,
                                                   const ChatMediaProxy& proxy, const ChatKey& key,
                                                   const ChatMessage& message, int mediaIndex) {
  if (!message.id) return std::nullopt;
  if (collectChatMedia(newestFirst, proxy).isEmpty()) return std::nullopt;
  MediaViewerArgs args;
  args.feed = std::make_shared<ChatMediaViewerFeed>(key.chatId, key.threadRootId);
  args.messageId = *message.id;
  args.mediaIndex = std::holds_alternative<VideoContent>(message.content) ? 0 : mediaIndex;
  return args;
}

std::optional<FilePreviewArgs> chatFileBubbleArgs(const ChatMessage& message, const ChatMediaProxy& proxy) {
  const auto* file = std::get_if<FileContent>(&message.content);
  if (!file) return std::nullopt;
  for (const ChatAttachment& a : message.attachments) {
    if (a.kind != chat_media_kind::file || a.deleted) continue;
    const std::optional<QString> url = proxy.original(a);
    if (!url) return std::nullopt;
    return FilePreviewArgs{.url = *url,
                           .fileName = file->fileName,
                           .mimeType = file->mimeType,
                           .sizeBytes = file->sizeBytes,
                           .cacheKey = mediaCacheKeyFor(a.mediaUploadId, MediaCacheVariant::file),
                           .mediaId = std::nullopt};
  }
  return std::nullopt;
}

bool openChatBubblePart(foundation::ProviderContainer* container, const ChatKey& key,
                        const QList<ChatMessage>& newestFirst, const QString& rowKey, const QString& part) {
  if (!container) return false;
  const bool media = part.startsWith(QStringLiteral("media:"));
  if (!media && part != QStringLiteral("file")) return false;
  const ChatMessage* message = nullptr;
  for (const ChatMessage& m : newestFirst) {
    if (QStringLiteral("msg-") + m.localId == rowKey) {
      message = &m;
      break;
    }
  }
  if (!message) return false;
  const ChatMediaProxy proxy = container->read(chatMediaProxyProvider);
  auto router = container->read(appRouterProvider);
  if (!router) return false;
  if (media) {
    bool ok = false;
    const int index = part.mid(6).toInt(&ok);
    if (!ok) return false;
    std::optional<MediaViewerArgs> args = chatBubbleMediaArgs(newestFirst, proxy, key, *message, index);
    if (!args) return false;
    foundation::spawn(router->push(AppRoutes::chatMediaViewerPath(key.chatId),
                                   std::make_shared<const MediaViewerArgs>(std::move(*args))),
                      kOpenerArea);
    return true;
  }
  std::optional<FilePreviewArgs> args = chatFileBubbleArgs(*message, proxy);
  if (!args) return false;
  foundation::spawn(router->push(AppRoutes::chatFilePreviewPath(key.chatId),
                                 std::make_shared<const FilePreviewArgs>(std::move(*args))),
                    kOpenerArea);
  return true;
}

}  // namespace halvoren
