// BackgroundS3Uploader: the S3Uploader of the client: hands each PUT to a BackgroundTransfer and turns its
// final status into the HTTP client's errors (complete: done; not found: a 404 refusal; cancelled: a
// cancellation; a status: a refusal with it; nothing: a connection error). Bytes from memory are written to
// "bg-s3-put-<uuid>.bin" in the temporary folder first and that file is deleted afterwards in every case.
//
//   auto uploader = std::make_shared<BackgroundS3Uploader>(std::make_shared<QtBackgroundTransfer>(),
//                                                          [] { return QDir::tempPath(); });
//   co_await uploader->uploadBytes(url, bytes, u"image/png"_s, progress, token);
//
// The errors name the storage URL without its query, which holds the signature. UI thread only; lives as
// long as the process (start-up makes one).
#pragma once

#include "app/core/uploads/background_transfer.h"
#include "app/core/uploads/s3_uploader.h"

#include <functional>
#include <memory>

namespace halvoren {

class BackgroundS3Uploader : public S3Uploader {
 public:
  BackgroundS3Uploader(std::shared_ptr<BackgroundTransfer> transfer,
                       std::function<QString()> temporaryFolder);

  QCoro::Task<> uploadFile(QUrl url, QString path, qint64 size, QString contentType, Progress progress,
                           foundation::CancelToken token) override;
  QCoro::Task<> uploadBytes(QUrl url, QByteArray bytes, QString contentType, Progress progress,
                            foundation::CancelToken token) override;
  void cancelAll() override;

 private:
  static QCoro::Task<> run(std::shared_ptr<BackgroundTransfer> transfer, TransferTask task, qint64 size,
                           Progress progress, foundation::CancelToken token);

  std::shared_ptr<BackgroundTransfer> transfer_;
  std::function<QString()> temporaryFolder_;
};

}  // namespace halvoren
