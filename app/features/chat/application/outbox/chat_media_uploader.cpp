#include "app/features/chat/application/outbox/chat_media_uploader.h"

#include "app/core/errors/error_description.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/core/uploads/upload_controller.h"

#include "foundation/async/clock.h"
#include "foundation/async/when_all.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <vector>

namespace halvoren {

using namespace std::chrono_literals;

QString videoContentTypeForPath(const QString& path) {
  return path.toLower().endsWith(u".mov") ? QStringLiteral("video/quicktime") : QStringLiteral("video/mp4");
}

ChatMediaUploader::ChatMediaUploader(std::shared_ptr<UploadController> uploads,
                                     std::shared_ptr<foundation::Clock> clock, ImageCompressor compressor)
    : uploads_(std::move(uploads)), clock_(std::move(clock)), compressor_(std::move(compressor)) {}

QCoro::Task<qint64> ChatMediaUploader::uploadOneImage(std::shared_ptr<UploadController> uploads,
                                                      ImageCompressor compressor, QByteArray bytes,
                                                      QString localId, std::optional<qint64> workspaceId) {
  QByteArray ready = std::move(bytes);
  if (compressor) {
    QCoro::Task<QByteArray> compressing = compressor(std::move(ready));
    ready = co_await std::move(compressing);
  }
  const QString type = uploadImageContentType(ready);
  co_return co_await uploads->uploadChatImageFromBytes(std::move(localId), std::move(ready), type,
                                                       workspaceId);
}

QCoro::Task<QList<UploadedImage>> ChatMediaUploader::uploadImages(QList<PendingImage> images,
                                                                  QStringList localIds,
                                                                  std::optional<qint64> workspaceId) {
  std::vector<QCoro::Task<qint64>> uploads;
  for (qsizetype i = 0; i < images.size(); ++i)
    uploads.push_back(uploadOneImage(uploads_, compressor_, images[i].bytes, localIds.value(i), workspaceId));
  const QList<qint64> ids = co_await foundation::whenAll(std::move(uploads));
  QList<UploadedImage> result;
  for (qsizetype i = 0; i < ids.size(); ++i) result.append(UploadedImage{ids[i], images[i].path});
  co_return result;
}

QCoro::Task<qint64> ChatMediaUploader::uploadFile(QByteArray bytes, QString contentType, QString localId,
                                                  std::optional<qint64> workspaceId) {
  auto uploads = uploads_;
  co_return co_await uploads->uploadChatFileFromBytes(std::move(localId), std::move(bytes),
                                                      std::move(contentType), workspaceId);
}

QCoro::Task<qint64> ChatMediaUploader::uploadVoice(QString path, QString localId,
                                                   std::optional<qint64> workspaceId) {
  auto uploads = uploads_;
  co_await awaitFileSettled(clock_, path);
  co_return co_await uploads->uploadChatVoiceFromFile(std::move(localId), std::move(path), workspaceId);
}

QCoro::Task<qint64> ChatMediaUploader::uploadVideo(QString path, QString localId,
                                                   std::optional<qint64> workspaceId) {
  auto uploads = uploads_;
  const QString type = videoContentTypeForPath(path);
  vlog(QStringLiteral("uploadVideo"), QStringLiteral("path=%1 contentType=%2").arg(path, type));
  co_return co_await uploads->uploadChatVideoFromFile(std::move(localId), std::move(path), type, workspaceId);
}

QCoro::Task<qint64> ChatMediaUploader::uploadVideoPoster(QByteArray bytes,
                                                         std::optional<qint64> workspaceId) {
  auto uploads = uploads_;
  vlog(QStringLiteral("uploadVideoPoster"), QStringLiteral("bytes=%1").arg(bytes.size()));
  QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
  co_return co_await uploads->uploadChatVideoPosterFromBytes(std::move(key), std::move(bytes), workspaceId);
}

QCoro::Task<> ChatMediaUploader::awaitFileSettled(std::shared_ptr<foundation::Clock> clock, QString path) {
  if (!QFileInfo::exists(path)) co_return;
  std::optional<qint64> previous;
  for (int read = 0; read < 40; ++read) {
    if (read > 0) co_await clock->delay(50ms);
    const QFileInfo info(path);
    if (!info.exists()) co_return;
    const qint64 length = info.size();
    if (length > 0 && previous == length) co_return;
    previous = length;
  }
}

}  // namespace halvoren
