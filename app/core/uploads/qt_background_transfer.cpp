#include "app/core/uploads/qt_background_transfer.h"

#include "foundation/async/completer.h"

#include <QtCore/QFile>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace halvoren {

namespace {

constexpr int kStallTimeoutMs = 60'000;
// The answer to an upload is its status, with at most a short error document from storage. Left unread, its
// body would be kept whole by Qt, as fast as it comes, until the reply ends: it is held to a small read buffer
// and dropped as it arrives, and an answer longer than storage ever sends ends the upload as failed.
constexpr qint64 kAnswerBufferBytes = 64 * 1024;
constexpr qint64 kAnswerMaxBytes = 1024 * 1024;

TransferOutcome outcomeOf(QNetworkReply& reply) {
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  TransferOutcome outcome;
  if (reply.error() == QNetworkReply::OperationCanceledError) {
    outcome.status = TransferStatus::cancelled;
    return outcome;
  }
  if (status.isValid()) {
    const int code = status.toInt();
    if (code >= 200 && code < 300) {
      outcome.status = TransferStatus::complete;
      return outcome;
    }
    outcome.status = code == 404 ? TransferStatus::notFound : TransferStatus::failed;
    outcome.httpStatus = code;
  } else {
    outcome.status = TransferStatus::failed;
  }
  if (reply.error() != QNetworkReply::NoError) outcome.description = reply.errorString();
  return outcome;
}

}  // namespace

QString toString(TransferStatus status) {
  switch (status) {
    case TransferStatus::complete:
      return QStringLiteral("complete");
    case TransferStatus::notFound:
      return QStringLiteral("notFound");
    case TransferStatus::cancelled:
      return QStringLiteral("canceled");
    case TransferStatus::failed:
      return QStringLiteral("failed");
  }
  return QStringLiteral("failed");
}

QtBackgroundTransfer::QtBackgroundTransfer() : network_(std::make_unique<QNetworkAccessManager>()) {}

QtBackgroundTransfer::~QtBackgroundTransfer() { cancelAll(); }

QCoro::Task<TransferOutcome> QtBackgroundTransfer::upload(TransferTask task,
                                                          std::function<void(double)> progress) {
  auto file = std::make_unique<QFile>(task.filePath);
  if (!file->open(QIODevice::ReadOnly))
    co_return TransferOutcome{.status = TransferStatus::failed, .description = file->errorString()};
  QNetworkRequest request(task.url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, task.contentType);
  request.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
  // Empty but present: storage signs the headers it was told about.
  request.setRawHeader("Content-Disposition", QByteArray(""));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(kStallTimeoutMs);
  QNetworkReply* reply = network_->put(request, file.get());
  file.release()->setParent(reply);
  auto running = running_;
  running->insert(task.taskId, reply);

  foundation::Completer<TransferOutcome> done;
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [progress](qint64 sent, qint64 total) {
    if (progress && total > 0) progress(double(sent) / double(total));
  });
  reply->setReadBufferSize(kAnswerBufferBytes);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, done, answered = qint64(0)]() mutable {
    while (reply->bytesAvailable() > 0) answered += reply->read(kAnswerBufferBytes).size();
    if (answered <= kAnswerMaxBytes) return;
    TransferOutcome outcome{
        .status = TransferStatus::failed,
        .description =
            QStringLiteral("The answer to the upload is longer than %1 bytes").arg(kAnswerMaxBytes)};
    if (const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute); status.isValid())
      outcome.httpStatus = status.toInt();
    done.tryComplete(std::move(outcome));
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done]() mutable {
    done.tryComplete(outcomeOf(*reply));
    reply->deleteLater();
  });
  const QString taskId = task.taskId;
  TransferOutcome outcome = co_await done.future();
  running->remove(taskId);
  co_return outcome;
}

void QtBackgroundTransfer::cancel(const QString& taskId) {
  if (QPointer<QNetworkReply> reply = running_->value(taskId); reply && reply->isRunning()) reply->abort();
}

void QtBackgroundTransfer::cancelAll() {
  const auto replies = running_->values();
  for (const QPointer<QNetworkReply>& reply : replies) {
    if (reply && reply->isRunning()) reply->abort();
  }
}

}  // namespace halvoren
