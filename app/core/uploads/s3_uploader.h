// S3Uploader: the transfer step of an upload: puts one file's raw bytes to a presigned storage URL, with
// progress, and fails with the HTTP client's error kinds (a refusal carries its status; no answer at all is
// a connection error; a cancelled token is a cancellation), so that the upload controller's retry rules
// read it as they would a REST call.
//
//   co_await uploader->uploadFile(url, path, size, u"video/mp4"_s,
//                                 [](qint64 sent, qint64 total) { … }, token);
//
// Implementations: BackgroundS3Uploader (the real one) and the fakes of tests. UI thread only; the bytes may
// travel elsewhere.
#pragma once

#include "foundation/http/cancel_token.h"

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

namespace halvoren {

class S3Uploader {
 public:
  using Progress = std::function<void(qint64 sent, qint64 total)>;

  virtual ~S3Uploader() = default;
  virtual QCoro::Task<> uploadFile(QUrl url, QString path, qint64 size, QString contentType,
                                   Progress progress, foundation::CancelToken token) = 0;
  // Writes the bytes to a temporary file first and sends that; the file goes afterwards in every case.
  virtual QCoro::Task<> uploadBytes(QUrl url, QByteArray bytes, QString contentType, Progress progress,
                                    foundation::CancelToken token) = 0;
  // Ends every running transfer.
  virtual void cancelAll() = 0;
};

}  // namespace halvoren
