#include "app/features/chat/presentation/message_actions/copy_media_actions.h"

#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/features/chat/domain/chat_message_attachment.h"
#include "app/features/chat/domain/chat_message_file_name.h"
#include "app/features/chat/domain/message_content.h"

#include "foundation/async/clock.h"
#include "foundation/async/error.h"
#include "foundation/files/file_bytes.h"

#include <algorithm>

namespace halvoren {

namespace {

constexpr int kLongestExtension = 6;  // with its dot
const QString kNoStableId = QStringLiteral("attachment without a stable id");

// The full file of an attachment, from the cache or downloaded into it under `variant`.
QCoro::Task<QString> cachedOriginal(std::shared_ptr<CacheManager> cache, ChatMediaProxy proxy,
                                    ChatAttachment attachment, MediaCacheVariant variant) {
  const std::optional<QString> url = proxy.original(attachment);
  if (!url || !attachment.mediaUploadId) throw foundation::StateError(kNoStableId);
  const QString key = mediaCacheKey(*attachment.mediaUploadId, variant);
  co_return co_await cache->getSingleFile(*url, key);
}

struct StagedFile {
  MediaCacheVariant variant;
  QString name;
};

// Where a file, video or voice message's file is read from and the name it goes on the clipboard under.
std::optional<StagedFile> stagedFileFor(const ChatMessage& message, qint64 nowMs) {
  const QString ms = QString::number(nowMs);
  if (std::holds_alternative<VideoContent>(message.content))
    return StagedFile{MediaCacheVariant::video, QStringLiteral("halvoren_") + ms + QStringLiteral(".mp4")};
  if (std::holds_alternative<VoiceContent>(message.content))
    return StagedFile{MediaCacheVariant::voice, QStringLiteral("voice_") + ms + QStringLiteral(".m4a")};
  if (const auto* file = std::get_if<FileContent>(&message.content)) {
    const QString name = sanitizeAttachmentFileName(file->fileName);
    return StagedFile{MediaCacheVariant::file, name.isEmpty() ? QStringLiteral("file_") + ms : name};
  }
  return std::nullopt;
}

}  // namespace

QString stagedPhotoName(int number, const QString& cachedPath) {
  // The extension is looked for within the file's own name, either separator ending the folders.
  const qsizetype nameStart =
      std::max(cachedPath.lastIndexOf(QLatin1Char('/')), cachedPath.lastIndexOf(QLatin1Char('\\'))) + 1;
  const QString name = cachedPath.mid(nameStart);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const bool ownExtension = dot > 0 && name.size() - dot <= kLongestExtension;
  return QStringLiteral("photo_") + QString::number(number) +
         (ownExtension ? name.mid(dot) : QStringLiteral(".jpg"));
}

CopyMediaActions::CopyMediaActions(std::shared_ptr<CacheManager> cache, ChatMediaProxy proxy,
                                   std::shared_ptr<const ClipboardMediaAccess> clipboard,
                                   std::shared_ptr<foundation::Clock> clock,
                                   std::shared_ptr<foundation::WorkerPool> workers)
    : cache_(std::move(cache)),
      proxy_(std::move(proxy)),
      clipboard_(std::move(clipboard)),
      clock_(std::move(clock)),
      workers_(std::move(workers)) {}

QCoro::Task<bool> CopyMediaActions::copyPhoto(ChatMessage message) const {
  bool copied = false;
  try {
    copied = co_await copyPhotoOrThrow(std::move(message));
  } catch (...) {
    copied = false;
  }
  co_return copied;
}

QCoro::Task<bool> CopyMediaActions::copyFile(ChatMessage message) const {
  bool copied = false;
  try {
    copied = co_await copyFileOrThrow(std::move(message));
  } catch (...) {
    copied = false;
  }
  co_return copied;
}

QCoro::Task<bool> CopyMediaActions::copyPhotoOrThrow(ChatMessage message) const {
  auto cache = cache_;
  auto clipboard = clipboard_;
  auto workers = workers_;
  const ChatMediaProxy proxy = proxy_;
  QList<ChatAttachment> photos;
  for (const ChatAttachment& a : message.attachments) {
    if (a.kind == QString::fromUtf16(chat_media_kind::image) && !a.deleted && a.mediaUploadId)
      photos.append(a);
  }
  if (photos.isEmpty()) co_return false;
  if (photos.size() == 1) {
    const QString path = co_await cachedOriginal(cache, proxy, photos.first(), MediaCacheVariant::full);
    std::optional<QByteArray> bytes = co_await foundation::readFileBytesOn(workers, path);
    if (!bytes) co_return false;
    co_return co_await clipboard->writeClipboardImage(std::move(*bytes));
  }
  QStringList staged;
  for (int i = 0; i < photos.size(); ++i) {
    const QString path = co_await cachedOriginal(cache, proxy, photos[i], MediaCacheVariant::full);
    const QString name = stagedPhotoName(i + 1, path);
    const QString copy = co_await clipboard->stageFileForClipboard(path, name);
    staged.append(copy);
  }
  co_return co_await clipboard->writeClipboardFiles(staged);
}

QCoro::Task<bool> CopyMediaActions::copyFileOrThrow(ChatMessage message) const {
  auto cache = cache_;
  auto clipboard = clipboard_;
  const ChatMediaProxy proxy = proxy_;
  const std::optional<ChatAttachment> attachment = message.primaryBlobAttachment();
  if (!attachment) co_return false;
  const std::optional<StagedFile> target = stagedFileFor(message, clock_->nowMs());
  if (!target) co_return false;
  const QString path = co_await cachedOriginal(cache, proxy, *attachment, target->variant);
  const QString staged = co_await clipboard->stageFileForClipboard(path, target->name);
  QStringList files{staged};
  co_return co_await clipboard->writeClipboardFiles(std::move(files));
}

}  // namespace halvoren
