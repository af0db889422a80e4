// DownloadSink: where HttpClient::download writes a successful body: a file it opens itself, or a device the
// caller owns.
//
// The file is opened (parent folders created, old content replaced) only when a 2xx body begins, so a
// download that fails before that leaves an existing file alone. When a later exchange of the same request
// streams again (a retry), the output restarts from where it began; a sequential device cannot restart.
//
//   auto sink = DownloadSink::toFile(path);
//   request.sink = sink;  …  sink->finish();   or, on failure:  sink->discard(true);
//
// UI thread only. A device must stay open for writing until the download ends.
#pragma once

#include "foundation/http/http_transport.h"

#include <QtCore/QFile>
#include <QtCore/QIODevice>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {

class DownloadSink final : public BodySink {
 public:
  static std::shared_ptr<DownloadSink> toFile(const QString& path);
  static std::shared_ptr<DownloadSink> toDevice(QIODevice* device);

  bool start() override;
  bool write(QByteArrayView chunk) override;
  QString errorString() const override { return error_; }

  bool hasStarted() const { return started_; }
  // Flushes and closes an own file; false (with errorString) when that fails.
  bool finish();
  // Closes an own file after a failure and, when asked, removes what was written to it.
  void discard(bool removeFile);

 private:
  DownloadSink() = default;
  bool fail(const QString& message);

  QString path_;
  std::unique_ptr<QFile> file_;
  QPointer<QIODevice> device_;
  qint64 startPosition_ = 0;
  bool started_ = false;
  QString error_;
};

}  // namespace halvoren::foundation
