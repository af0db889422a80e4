#include "app/core/uploads/background_s3_uploader.h"

#include "foundation/http/http_exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <cmath>

namespace halvoren {

namespace {

// The storage URL as errors and diagnostics may show it: without the signed query.
std::shared_ptr<foundation::RequestOptions> optionsFor(const QUrl& url) {
  auto options = std::make_shared<foundation::RequestOptions>();
  options->method = QStringLiteral("PUT");
  options->path = url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  return options;
}

foundation::HttpException cancellation(const QUrl& url) {
  return foundation::HttpException(foundation::HttpErrorKind::cancel, optionsFor(url), std::nullopt, nullptr,
                                   QStringLiteral("upload cancelled"));
}

foundation::HttpException refusal(const QUrl& url, int status, const std::optional<QString>& description) {
  foundation::HttpResponse response;
  response.requestOptions = optionsFor(url);
  response.statusCode = status;
  return foundation::HttpException(foundation::HttpErrorKind::badResponse, response.requestOptions, response,
                                   nullptr, description.value_or(QString()));
}

}  // namespace

BackgroundS3Uploader::BackgroundS3Uploader(std::shared_ptr<BackgroundTransfer> transfer,
                                           std::function<QString()> temporaryFolder)
    : transfer_(std::move(transfer)), temporaryFolder_(std::move(temporaryFolder)) {}

QCoro::Task<> BackgroundS3Uploader::uploadFile(QUrl url, QString path, qint64 size, QString contentType,
                                               Progress progress, foundation::CancelToken token) {
  TransferTask task{.taskId = QUuid::createUuid().toString(QUuid::WithoutBraces),
                    .url = url,
                    .filePath = QFileInfo(path).absoluteFilePath(),
                    .contentType = contentType};
  co_await run(transfer_, std::move(task), size, std::move(progress), std::move(token));
}

QCoro::Task<> BackgroundS3Uploader::uploadBytes(QUrl url, QByteArray bytes, QString contentType,
                                                Progress progress, foundation::CancelToken token) {
  const QString path =
      QDir(temporaryFolder_())
          .filePath(QStringLiteral("bg-s3-put-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                    QStringLiteral(".bin"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
      file.remove();
      throw Error(QStringLiteral("cannot write the upload's temporary file: ") + file.errorString());
    }
  }
  std::exception_ptr failure;
  try {
    TransferTask task{.taskId = QUuid::createUuid().toString(QUuid::WithoutBraces),
                      .url = url,
                      .filePath = path,
                      .contentType = contentType};
    co_await run(transfer_, std::move(task), bytes.size(), std::move(progress), std::move(token));
  } catch (...) {
    failure = std::current_exception();
  }
  QFile::remove(path);
  if (failure) std::rethrow_exception(failure);
}

void BackgroundS3Uploader::cancelAll() { transfer_->cancelAll(); }

QCoro::Task<> BackgroundS3Uploader::run(std::shared_ptr<BackgroundTransfer> transfer, TransferTask task,
                                        qint64 size, Progress progress, foundation::CancelToken token) {
  if (token.isCancelled()) throw cancellation(task.url);
  auto finished = std::make_shared<bool>(false);
  const QString taskId = task.taskId;
  const QUrl url = task.url;
  foundation::CancelToken::Registration hook = token.onCancel([finished, transfer, taskId] {
    if (!*finished) transfer->cancel(taskId);
  });
  // Named before the await: g++ 12 destroys a temporary made inside a co_await expression twice.
  std::function<void(double)> onFraction = [progress, size](double fraction) {
    if (progress && fraction >= 0.0 && fraction <= 1.0) progress(std::llround(fraction * double(size)), size);
  };
  TransferOutcome outcome;
  try {
    outcome = co_await transfer->upload(std::move(task), std::move(onFraction));
  } catch (...) {
    *finished = true;
    throw;
  }
  *finished = true;
  if (token.isCancelled()) throw cancellation(url);
  switch (outcome.status) {
    case TransferStatus::complete:
      if (progress) progress(size, size);
      co_return;
    case TransferStatus::notFound:
      throw refusal(url, 404, outcome.description);
    case TransferStatus::cancelled:
      throw cancellation(url);
    case TransferStatus::failed:
      break;
  }
  if (outcome.httpStatus && *outcome.httpStatus > 0)
    throw refusal(url, *outcome.httpStatus, outcome.description);
  throw foundation::HttpException(
      foundation::HttpErrorKind::connectionError, optionsFor(url), std::nullopt, nullptr,
      outcome.description.value_or(QStringLiteral("background upload ended in ") + toString(outcome.status)));
}

}  // namespace halvoren
