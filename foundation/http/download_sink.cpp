#include "foundation/http/download_sink.h"

#include <QtCore/QDir>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>

namespace halvoren::foundation {

std::shared_ptr<DownloadSink> DownloadSink::toFile(const QString& path) {
  std::shared_ptr<DownloadSink> sink(new DownloadSink());
  sink->path_ = path;
  return sink;
}

std::shared_ptr<DownloadSink> DownloadSink::toDevice(QIODevice* device) {
  std::shared_ptr<DownloadSink> sink(new DownloadSink());
  sink->device_ = device;
  return sink;
}

bool DownloadSink::fail(const QString& message) {
  error_ = message;
  return false;
}

bool DownloadSink::start() {
  if (!path_.isEmpty()) {
    if (!file_) {
      QDir().mkpath(QFileInfo(path_).absolutePath());
      file_ = std::make_unique<QFile>(path_);
      if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return fail(QStringLiteral("Cannot open the download file: ") + file_->errorString());
      }
      device_ = file_.get();
    } else if (!file_->resize(0) || !file_->seek(0)) {
      return fail(QStringLiteral("Cannot restart the download file: ") + file_->errorString());
    }
    started_ = true;
    return true;
  }
  if (!device_ || !device_->isWritable())
    return fail(QStringLiteral("The download device is not open for writing"));
  if (!started_) {
    startPosition_ = device_->isSequential() ? 0 : device_->pos();
    started_ = true;
    return true;
  }
  if (device_->isSequential() || !device_->seek(startPosition_)) {
    return fail(QStringLiteral("The download cannot restart on this device"));
  }
  if (auto* fileDevice = qobject_cast<QFileDevice*>(device_.data())) fileDevice->resize(startPosition_);
  return true;
}

bool DownloadSink::write(QByteArrayView chunk) {
  if (!device_) return fail(QStringLiteral("The download device is gone"));
  if (device_->write(chunk.data(), chunk.size()) != chunk.size()) {
    return fail(QStringLiteral("Cannot write the download: ") + device_->errorString());
  }
  return true;
}

bool DownloadSink::finish() {
  if (!file_) return true;
  const bool flushed = file_->flush();
  const QString error = file_->errorString();
  file_->close();
  return flushed || fail(QStringLiteral("Cannot write the download file: ") + error);
}

void DownloadSink::discard(bool removeFile) {
  if (!file_) return;
  file_->close();
  if (removeFile) QFile::remove(path_);
}

}  // namespace halvoren::foundation
