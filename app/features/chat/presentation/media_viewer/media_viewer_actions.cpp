#include "app/features/chat/presentation/media_viewer/media_viewer_actions.h"

#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/share/share_app_text.h"
#include "app/l10n/chat_media_viewer_strings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

namespace halvoren {

namespace {
bool viewerIsWebAddress(const QString& source) { return source.startsWith(QStringLiteral("http")); }
QString viewerSourceOf(const MediaItem& item) { return item.originalUrl.value_or(item.url); }
}  // namespace

std::optional<QString> localFileCacheKeyFor(const MediaItem& item) {
  if (item.isVideo() && item.videoCacheKey) return item.videoCacheKey;
  return item.originalCacheKey ? item.originalCacheKey : item.cacheKey;
}

QString viewerSuggestedName(const MediaItem& item, qint64 nowMs) {
  const QString source = viewerSourceOf(item);
  if (viewerIsWebAddress(source)) {
    return QStringLiteral("halvoren_") + QString::number(nowMs) +
           (item.isVideo() ? QStringLiteral(".mp4") : QStringLiteral(".jpg"));
  }
  return QFileInfo(source).fileName();
}

MediaViewerActions::MediaViewerActions(std::shared_ptr<CacheManager> cache,
                                       std::shared_ptr<FilePreviewSystem> system,
                                       std::shared_ptr<const ReceivedFileDoor> door)
    : cache_(std::move(cache)), system_(std::move(system)), door_(std::move(door)) {}

QCoro::Task<ReceivedFile> MediaViewerActions::localFile(MediaItem item, qint64 nowMs) {
  const QString source = viewerSourceOf(item);
  ReceivedFile file{.path = source, .name = viewerSuggestedName(item, nowMs), .mimeType = {}, .origin = {}};
  if (!viewerIsWebAddress(source)) co_return file;
  if (!cache_) throw Error(QStringLiteral("no media cache"));
  std::shared_ptr<CacheManager> cache = cache_;
  const QString key = localFileCacheKeyFor(item).value_or(source);
  file.path = co_await cache->getSingleFile(source, key);
  file.origin = QUrl(source);
  co_return file;
}

QCoro::Task<> MediaViewerActions::save(QPointer<QWidget> context, MediaItem item, qint64 nowMs) {
  if (!context) co_return;
  QPointer<AppOverlay> overlay = AppOverlay::of(context);
  const ChatMediaViewerStrings s = ChatMediaViewerStrings::of(context);
  const QString savedText = item.isVideo() ? s.mediaViewerSavedVideo() : s.mediaViewerSavedPhoto();
  const QString failedText = item.isVideo() ? s.mediaViewerSaveVideoFailed() : s.mediaViewerSavePhotoFailed();
  std::shared_ptr<FilePreviewSystem> system = system_;
  bool failed = false;
  bool saved = false;
  try {
    const ReceivedFile file = co_await localFile(item, nowMs);
    const std::optional<QString> where =
        co_await system->chooseSaveLocation(ReceivedFileDoor::leavingName(file));
    if (where) {
      ReceivedFileDoor::save(file, *where);
      saved = true;
    }
  } catch (...) {
    failed = true;
  }
  if (!overlay) co_return;
  if (failed) showAppToastVia(overlay, failedText, {.kind = FeedbackKind::error});
  if (saved) showAppToastVia(overlay, savedText, {.kind = FeedbackKind::success});
}

QCoro::Task<> MediaViewerActions::share(QPointer<QWidget> context, MediaItem item, qint64 nowMs) {
  std::optional<QRect> anchor;
  if (context && context->isVisible()) anchor = QRect(context->mapToGlobal(QPoint(0, 0)), context->size());
  std::shared_ptr<FilePreviewSystem> system = system_;
  std::shared_ptr<const ReceivedFileDoor> door = door_;
  std::optional<foundation::ShareOutcome> outcome;
  try {
    if (!door) throw Error(QStringLiteral("no door"));
    const ReceivedFile file = co_await localFile(item, nowMs);
    const QString staged = co_await door->stage(file);
    outcome = co_await system->shareFile(staged, anchor);
  } catch (...) {
    // Sharing says nothing when the menu cannot open.
  }
  if (outcome) confirmShareOutcome(context.data(), *outcome);
}

}  // namespace halvoren
