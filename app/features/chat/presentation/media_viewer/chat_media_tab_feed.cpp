#include "app/features/chat/presentation/media_viewer/chat_media_tab_feed.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/application/conversation/chat_media_controller.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"
#include "app/features/chat/presentation/forward/forward_message_flow.h"
#include "app/features/chat/presentation/media_viewer/chat_media_viewer_feed.h"

#include "foundation/async/spawn.h"

namespace halvoren {

namespace {

const QString kTabOriginal = QStringLiteral("original");

bool tabItemIsViewerVideo(const ChatMediaItem& item) { return item.isVideo(); }

MediaItem tabViewerItem(const ChatMediaItem& item, const ChatMediaProxy& proxy, int ordinal, bool canDelete) {
  const qint64 id = item.mediaUploadId;
  MediaItem m = tabItemIsViewerVideo(item)
                    ? uploadedVideoItem(item.messageId, ordinal, id, *proxy.url(id, kTabOriginal))
                    : MediaItem{.messageId = item.messageId, .mediaIndex = ordinal};
  m.sizeBytes = item.sizeBytes;
  m.senderId = item.senderId;
  m.senderName = item.senderName;
  m.sentAt = item.sentAt;
  m.canDelete = canDelete;
  m.canForward = false;
  if (m.isVideo()) {
    if (item.posterMediaUploadId) {
      m.posterUrl = proxy.url(item.posterMediaUploadId, QStringLiteral("thumb-512"));
      m.posterCacheKey = mediaCacheKey(*item.posterMediaUploadId, MediaCacheVariant::poster);
    }
    m.durationMs = item.durationMs.value_or(0);
    return m;
  }
  m.kind = MediaItemKind::image;
  m.url = *proxy.url(id, item.largeVariant());
  m.cacheKey = mediaCacheKey(id, item.hasLargeThumb() ? MediaCacheVariant::large : MediaCacheVariant::full);
  m.thumbUrl = proxy.url(id, QStringLiteral("thumb-240"));
  m.thumbCacheKey = mediaCacheKey(id, MediaCacheVariant::grid);
  m.originalUrl = proxy.url(id, kTabOriginal);
  m.originalCacheKey = mediaCacheKey(id, MediaCacheVariant::full);
  return m;
}

}  // namespace

QList<MediaItem> collectTabMedia(const QList<ChatMediaItem>& items, const ChatMediaProxy& proxy,
                                 bool canModerate, std::optional<qint64> currentUserId) {
  const QList<int> ordinals = tabMediaOrdinals(items);
  QList<MediaItem> out;
  for (int i = 0; i < items.size(); ++i) {
    const ChatMediaItem& item = items[i];
    if (!tabItemIsViewerVideo(item) && !item.gridThumbReady()) continue;
    const bool own = currentUserId && item.senderId == currentUserId;
    out.append(tabViewerItem(item, proxy, ordinals.value(i), own || canModerate));
  }
  return out;
}

MediaViewerFeedSnapshot ChatMediaTabViewerFeed::watch(foundation::Ref& ref) const {
  const ChatMediaTabKey key{chatId_, ChatMediaScope::media};
  const auto value = ref.watch(chatMediaControllerProvider(key));
  const ChatMediaProxy proxy = ref.watch(chatMediaProxyProvider);
  const auto userValue = ref.watch(currentUserIdProvider);
  const std::optional<qint64> userId = userValue.hasValue() ? *userValue.value() : std::nullopt;
  const ChatState& chat = ref.watch(chatControllerProvider(ChatKey{chatId_, std::nullopt}));
  MediaViewerFeedSnapshot snapshot;
  const QList<ChatMediaItem> items = value.hasValue() ? *value.value() : QList<ChatMediaItem>();
  snapshot.items = collectTabMedia(items, proxy, mediaViewerCanModerate(chat.conversation, userId), userId);
  auto controller = ref.read(chatMediaControllerProvider(key).notifier());
  snapshot.hasMore = controller->hasMore();
  snapshot.isLoadingMore = controller->isLoadingMore();
  if (chat.conversation) {
    for (const ChatParticipantInfo& p : chat.conversation->participants)
      snapshot.participants.insert(p.id, p);
  }
  return snapshot;
}

QCoro::Task<bool> ChatMediaTabViewerFeed::confirmAndDelete(QPointer<QWidget> context,
                                                           foundation::ProviderContainer* container,
                                                           MediaItem item) const {
  co_return co_await confirmAndDeleteWholeMessage(context, container, chatId_, std::nullopt, item.messageId);
}

QCoro::Task<> ChatMediaTabViewerFeed::forward(QPointer<QWidget> context,
                                              foundation::ProviderContainer* container,
                                              MediaItem item) const {
  co_await forwardMessageFlow(container, context, item.messageId, chatId_);
}

void ChatMediaTabViewerFeed::loadMore(foundation::ProviderContainer& container) const {
  auto controller =
      container.read(chatMediaControllerProvider(ChatMediaTabKey{chatId_, ChatMediaScope::media}).notifier());
  foundation::spawn(controller->loadMore(), QStringLiteral("[MediaViewer]"));
}

FilePreviewArgs chatFileTabPreviewArgs(const ChatMediaItem& item, const ChatMediaProxy& proxy) {
  return FilePreviewArgs{.url = proxy.url(item.mediaUploadId, kTabOriginal).value_or(QString()),
                         .fileName = chatMediaFileDisplayName(item),
                         .mimeType = item.contentType,
                         .sizeBytes = item.sizeBytes,
                         .cacheKey = mediaCacheKey(item.mediaUploadId, MediaCacheVariant::file),
                         .mediaId = item.mediaUploadId};
}

bool openChatMediaTabItem(foundation::ProviderContainer* container, qint64 chatId, const ChatMediaItem& item,
                          int ordinal) {
  if (!container || (!tabItemIsViewerVideo(item) && !item.gridThumbReady())) return false;
  auto router = container->read(appRouterProvider);
  if (!router) return false;
  auto args = std::make_shared<const MediaViewerArgs>(
      MediaViewerArgs{.feed = std::make_shared<ChatMediaTabViewerFeed>(chatId),
                      .messageId = item.messageId,
                      .mediaIndex = ordinal});
  foundation::spawn(router->push(AppRoutes::chatMediaViewerPath(chatId), args),
                    QStringLiteral("[ChatMedia]"));
  return true;
}

bool openChatFileTabItem(foundation::ProviderContainer* container, qint64 chatId, const ChatMediaItem& item) {
  if (!container) return false;
  auto router = container->read(appRouterProvider);
  if (!router) return false;
  const ChatMediaProxy proxy = container->read(chatMediaProxyProvider);
  auto args = std::make_shared<const FilePreviewArgs>(chatFileTabPreviewArgs(item, proxy));
  foundation::spawn(router->push(AppRoutes::chatFilePreviewPath(chatId), args),
                    QStringLiteral("[ChatMedia]"));
  return true;
}

}  // namespace halvoren
