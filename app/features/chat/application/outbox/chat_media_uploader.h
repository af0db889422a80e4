// ChatMediaUploader: turns the files of an outgoing chat message into the server's media upload ids through
// the upload controller: images are prepared first (JPEG unchanged, anything else PNG of at most 1600 px on
// its longer edge, on a worker thread) and typed by their bytes; voice clips are waited on until the
// recorder has finished writing; videos and files go with the content type of their path or caller.
//
//   ChatMediaUploader uploader(uploads, clock, compressor);
//   QList<UploadedImage> ids = co_await uploader.uploadImages(images, keys, workspaceId);
//   qint64 id = co_await uploader.uploadVideo(path, key, workspaceId);
//
// Every upload fails with the upload controller's error. Virtual so that tests can stand in for the
// transfers. UI thread only; calls keep what they need alive.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class UploadController;

struct PendingImage {
  QByteArray bytes;
  QString path;
  std::optional<qint64> width;
  std::optional<qint64> height;
};

struct UploadedImage {
  qint64 mediaUploadId = 0;
  QString path;
  bool operator==(const UploadedImage&) const = default;
};

// "video/quicktime" for a path ending ".mov" in any case, else "video/mp4".
QString videoContentTypeForPath(const QString& path);

class ChatMediaUploader {
 public:
  static constexpr int imageMaxEdge = 1600;

  // Image bytes to the bytes to upload (compressUploadImage with imageMaxEdge, off the UI thread).
  using ImageCompressor = std::function<QCoro::Task<QByteArray>(QByteArray)>;

  ChatMediaUploader(std::shared_ptr<UploadController> uploads, std::shared_ptr<foundation::Clock> clock,
                    ImageCompressor compressor);
  virtual ~ChatMediaUploader() = default;

  // Concurrently, one upload per image under the key of the same position; fails after all have ended
  // when any failed.
  virtual QCoro::Task<QList<UploadedImage>> uploadImages(QList<PendingImage> images, QStringList localIds,
                                                         std::optional<qint64> workspaceId);
  virtual QCoro::Task<qint64> uploadFile(QByteArray bytes, QString contentType, QString localId,
                                         std::optional<qint64> workspaceId);
  virtual QCoro::Task<qint64> uploadVoice(QString path, QString localId, std::optional<qint64> workspaceId);
  virtual QCoro::Task<qint64> uploadVideo(QString path, QString localId, std::optional<qint64> workspaceId);
  // Under a fresh key of its own, which no bubble counts.
  virtual QCoro::Task<qint64> uploadVideoPoster(QByteArray bytes, std::optional<qint64> workspaceId);

  // Completes when the file's length has stopped changing: read at once and then every 50 ms, at most 40
  // times, until a length above 0 repeats. Never fails; a missing file returns at once.
  static QCoro::Task<> awaitFileSettled(std::shared_ptr<foundation::Clock> clock, QString path);

 protected:
  ChatMediaUploader() = default;  // for stand-ins

 private:
  static QCoro::Task<qint64> uploadOneImage(std::shared_ptr<UploadController> uploads,
                                            ImageCompressor compressor, QByteArray bytes, QString localId,
                                            std::optional<qint64> workspaceId);

  std::shared_ptr<UploadController> uploads_;
  std::shared_ptr<foundation::Clock> clock_;
  ImageCompressor compressor_;
};

}  // namespace halvoren
