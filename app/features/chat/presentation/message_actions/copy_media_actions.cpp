#include "app/features/chat/presentation/message_actions/copy_media_actions.h"

#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/features/chat/application/received_files/received_file_door.h"
#include "app/features/chat/domain/chat_message_attachment.h"
#include "app/features/chat/domain/message_content.h"

#include "foundation/async/clock.h"
#include "foundation/async/error.h"
#include "foundation/files/file_bytes.h"

#include <QtCore/QUrl>

#include <algorithm>

namespace halvoren {

namespace {

constexpr int kLongestExtension = 6;  // with its dot
const QString kNoStableId = QStringLiteral("attachment without a stable id");

// The full file of an attachment, from the cache or downloaded into it under `variant`, as it leaves the
// client under `name`.
QCoro::Task<ReceivedFile> cachedOriginal(std::shared_ptr<CacheManager> cache, ChatMediaProxy proxy,
                                         ChatAttachment attachment, MediaCacheVariant variant, QString name,
                                         QString mimeType) {
  const std::optional<QString> url = proxy.original(attachment);
  if (!url || !attachment.mediaUploadId) throw foundation::StateError(kNoStableId);
  const QString key = mediaCacheKey(*attachment.mediaUploadId, variant);
  const QString path = co_await cache->getSingleFile(*url, key);
  co_return ReceivedFile{.path = path, .name = name, .mimeType = mimeType, .origin = QUrl(*url)};
}

struct StagedFile {
  MediaCacheVariant variant;
  QString name;
  QString mimeType;
};

// Where a file, video or voice message's file is read from and the name and type it was sent with (the door
// makes the name it goes on the clipboard under of it).
std::optional<StagedFile> stagedFileFor(const ChatMessage& message, qint64 nowMs) {
  const QString ms = QString::number(nowMs);
  if (std::holds_alternative<VideoContent>(message.content))
    return StagedFile{
        MediaCacheVariant::video, QStringLiteral("halvoren_") + ms + QStringLiteral(".mp4"), {}};
  if (std::holds_alternative<VoiceContent>(message.content))
    return StagedFile{MediaCacheVariant::voice, QStringLiteral("voice_") + ms + QStringLiteral(".m4a"), {}};
  if (const auto* file = std::get_if<FileContent>(&message.content))
    return StagedFile{MediaCacheVariant::file, file->fileName, file->mimeType};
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
    const ReceivedFile photo =
        co_await cachedOriginal(cache, proxy, photos.first(), MediaCacheVariant::full, QString(), QString());
    std::optional<QByteArray> bytes = co_await foundation::readFileBytesOn(workers, photo.path);
    if (!bytes) co_return false;
    co_return co_await clipboard->writeClipboardImage(std::move(*bytes));
  }
  QList<ReceivedFile> files;
  for (int i = 0; i < photos.size(); ++i) {
    ReceivedFile photo =
        co_await cachedOriginal(cache, proxy, photos[i], MediaCacheVariant::full, QString(), QString());
    photo.name = stagedPhotoName(i + 1, photo.path);
    files.append(std::move(photo));
  }
  const ReceivedFileDoor door(clipboard);
  co_return co_await door.copyToClipboard(std::move(files));
}

QCoro::Task<bool> CopyMediaActions::copyFileOrThrow(ChatMessage message) const {
  auto cache = cache_;
  auto clipboard = clipboard_;
  const ChatMediaProxy proxy = proxy_;
  const std::optional<ChatAttachment> attachment = message.primaryBlobAttachment();
  if (!attachment) co_return false;
  const std::optional<StagedFile> target = stagedFileFor(message, clock_->nowMs());
  if (!target) co_return false;
  ReceivedFile file =
      co_await cachedOriginal(cache, proxy, *attachment, target->variant, target->name, target->mimeType);
  QList<ReceivedFile> files;
  files.append(std::move(file));
  const ReceivedFileDoor door(clipboard);
  co_return co_await door.copyToClipboard(std::move(files));
}

}  // namespace halvoren
