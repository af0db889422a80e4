#include "app/core/update/self_update/release_file_fetcher.h"

#include "foundation/http/http_exception.h"
#include "foundation/http/http_transport.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QIODevice>

#include <cerrno>

namespace halvoren {

namespace {

// Writes each chunk to the file and the hash; refuses a chunk once the token is cancelled, which ends the
// exchange before the chunk reaches the disk. Sequential, so that a retried exchange cannot restart it with
// a hash that already holds the first attempt's bytes.
class HashingWriter final : public QIODevice {
 public:
  HashingWriter(QFile* file, foundation::CancelToken cancel)
      : file_(file), cancel_(std::move(cancel)), hash_(QCryptographicHash::Sha256) {
    open(QIODevice::WriteOnly);
  }

  bool isSequential() const override { return true; }
  qint64 written() const { return written_; }
  // Whether the file refused a chunk (not the cancellation).
  bool writeFailed() const { return writeFailed_; }
  QString digest() const { return QString::fromLatin1(hash_.result().toHex()); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (cancel_.isCancelled()) {
      setErrorString(QStringLiteral("cancelled"));
      return -1;
    }
    // A regular file takes fewer bytes than it is given, and tells no error, when its disk (or the owner's
    // quota) fills in the middle of a write; what it took of this chunk is no use without the rest.
    const qint64 put = file_->write(data, size);
    if (put != size) {
      writeFailed_ = true;
      setErrorString(put >= 0 || file_->error() == QFileDevice::NoError ? qt_error_string(ENOSPC)
                                                                        : file_->errorString());
      return -1;
    }
    hash_.addData(QByteArrayView(data, size));
    written_ += size;
    return size;
  }

 private:
  QFile* file_;
  foundation::CancelToken cancel_;
  QCryptographicHash hash_;
  qint64 written_ = 0;
  bool writeFailed_ = false;
};

qint64 declaredLength(const foundation::HttpResponse& response) {
  const std::optional<QString> header = response.headers.value(QStringLiteral("content-length"));
  if (!header) return -1;
  bool isNumber = false;
  const qint64 length = header->trimmed().toLongLong(&isNumber);
  return isNumber && length >= 0 ? length : -1;
}

}  // namespace

QCoro::Task<FetchedRelease> ReleaseFileFetcher::fetch(QUrl url, QFile* out, foundation::CancelToken cancel,
                                                      foundation::ProgressCallback onProgress) {
  auto cdn = cdn_;  // the client stays alive while the request runs
  auto options = cdn->compose(QStringLiteral("GET"), url.toString(QUrl::FullyEncoded));
  options->responseType = foundation::ResponseType::bytes;
  options->cancelToken = cancel;
  options->maxResponseBytes = maxBytes_;
  options->onReceiveProgress = [onProgress](qint64 count, qint64 total) {
    if (onProgress) onProgress(count, total);
  };
  HashingWriter writer(out, cancel);
  std::exception_ptr failure;
  std::optional<foundation::HttpResponse> response;
  try {
    response = co_await cdn->download(options, &writer);
  } catch (...) {
    failure = std::current_exception();
  }
  // A chunk refused for the cancellation fails the exchange as a write error: the caller hears the cancel.
  if (cancel.isCancelled())
    throw foundation::HttpException(foundation::HttpErrorKind::cancel, options, response, failure,
                                    cancel.reason().value_or(QStringLiteral("cancelled")));
  // The exchange fails with its own words when a chunk is refused: the file's reason is the one to tell.
  if (writer.writeFailed())
    throw foundation::HttpException(
        foundation::HttpErrorKind::unknown, options, response, failure,
        QStringLiteral("release file could not be written: ") + writer.errorString());
  if (failure) {
    // The cap is the transport's; its words say when it was passed, and a larger file would be refused again.
    foundation::TransportRequest capped;
    capped.maxBodyBytes = maxBytes_;
    const QString overTheCap = foundation::bodyTooLarge(capped).message();
    if (foundation::describeException(failure).contains(overTheCap)) throw ReleaseTooLargeError(overTheCap);
    std::rethrow_exception(failure);
  }
  if (!out->flush())
    throw foundation::HttpException(
        foundation::HttpErrorKind::unknown, options, response, nullptr,
        QStringLiteral("release file could not be written: ") + out->errorString());
  FetchedRelease fetched{writer.written(), declaredLength(*response), writer.digest()};
  if (fetched.received == 0 && fetched.total < 0)
    throw foundation::HttpException(foundation::HttpErrorKind::unknown, options, response, nullptr,
                                    QStringLiteral("release file response carried no body"));
  if (fetched.total >= 1 && fetched.total != fetched.received)
    throw foundation::HttpException(
        foundation::HttpErrorKind::unknown, options, response, nullptr,
        QStringLiteral("release file ended after %1 of %2 bytes").arg(fetched.received).arg(fetched.total));
  co_return fetched;
}

}  // namespace halvoren
