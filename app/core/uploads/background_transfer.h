// BackgroundTransfer: the facility that carries one file's bytes to a URL outside the UI thread: a PUT of
// the file's raw content with its content type and an empty "Content-Disposition" header, reporting the
// share sent as a fraction, and ending in one final status. BackgroundS3Uploader turns that status into the
// HTTP client's errors.
//
//   TransferOutcome end = co_await transfer->upload(TransferTask{id, url, path, u"image/png"_s},
//                                                   [](double f) { … });
//   transfer->cancel(id);                 // that task ends as cancelled
//
// Implementations: QtBackgroundTransfer (QNetworkAccessManager) and the fakes of tests. UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

namespace halvoren {

struct TransferTask {
  QString taskId;
  QUrl url;
  QString filePath;
  QString contentType;
};

enum class TransferStatus { complete, notFound, cancelled, failed };

QString toString(TransferStatus status);

struct TransferOutcome {
  TransferStatus status = TransferStatus::failed;
  std::optional<int> httpStatus;  // the answer's status, when one came
  std::optional<QString> description;
};

class BackgroundTransfer {
 public:
  virtual ~BackgroundTransfer() = default;
  // Completes with the task's final status; fails only when the task cannot be started at all.
  virtual QCoro::Task<TransferOutcome> upload(TransferTask task, std::function<void(double)> progress) = 0;
  virtual void cancel(const QString& taskId) = 0;
  virtual void cancelAll() = 0;
};

}  // namespace halvoren
