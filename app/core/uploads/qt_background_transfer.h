// QtBackgroundTransfer: BackgroundTransfer over QNetworkAccessManager, standing in for a system transfer
// service on the desktop. The request streams the file from disk; Qt moves the bytes on its own network
// thread, so the UI thread only sees progress and the end. Redirects are not followed (the bytes go only to
// the URL the server presigned), and a transfer that stalls for a minute ends as a failure without status.
// The answer's body is dropped as it arrives, a small read buffer at a time; one longer than a mebibyte ends
// the upload as a failure.
//
//   auto transfer = std::make_shared<QtBackgroundTransfer>();
//   BackgroundS3Uploader uploader(transfer, [] { return QDir::tempPath(); });
//
// UI thread only; destroying it aborts the transfers still running (their tasks end as cancelled).
#pragma once

#include "app/core/uploads/background_transfer.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace halvoren {

class QtBackgroundTransfer : public BackgroundTransfer {
 public:
  QtBackgroundTransfer();
  ~QtBackgroundTransfer() override;

  QCoro::Task<TransferOutcome> upload(TransferTask task, std::function<void(double)> progress) override;
  void cancel(const QString& taskId) override;
  void cancelAll() override;

 private:
  using Running = QHash<QString, QPointer<QNetworkReply>>;

  std::unique_ptr<QNetworkAccessManager> network_;
  // Shared with the running uploads, which may end after this object (their replies abort first).
  std::shared_ptr<Running> running_ = std::make_shared<Running>();
};

}  // namespace halvoren
