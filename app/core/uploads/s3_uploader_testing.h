// FakeS3Uploader: the storage host of the tests. Each transfer of bytes is kept (its bytes, content type and
// progress report); it reports at once the share of its size that each of `reports` names, in order, then
// ends at once or, while `held`, when the test ends it. A transfer of a file reports the same shares of its
// size and ends at once.
//
//   auto storage = std::make_shared<testing::FakeS3Uploader>();
//   storage->reports = {0, 0.5, 1};               // nothing, half, all, without waiting
//   storage->held = true;                         // then, once the upload runs:
//   storage->transfers.at(0)->done.complete();    // (or done.tryCompleteError(e))
//
// Tests only. UI thread.
#pragma once

#include "app/core/uploads/s3_uploader.h"

#include "foundation/async/completer.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren::testing {

class FakeS3Uploader : public S3Uploader {
 public:
  struct Transfer {
    QByteArray bytes;
    QString contentType;
    Progress progress;
    foundation::Completer<> done;
  };

  QList<double> reports;
  bool held = false;
  QList<std::shared_ptr<Transfer>> transfers;

  QCoro::Task<> uploadFile(QUrl, QString, qint64 size, QString, Progress progress,
                           foundation::CancelToken) override {
    report(size, progress);
    co_return;
  }
  QCoro::Task<> uploadBytes(QUrl, QByteArray bytes, QString contentType, Progress progress,
                            foundation::CancelToken) override {
    const qint64 size = bytes.size();
    auto transfer =
        std::make_shared<Transfer>(Transfer{std::move(bytes), std::move(contentType), progress, {}});
    transfers.append(transfer);
    report(size, progress);
    if (!held) co_return;
    auto ended = transfer->done.future();
    co_await ended;
  }
  void cancelAll() override {}

 private:
  void report(qint64 size, const Progress& progress) const {
    if (!progress) return;
    for (double share : reports) progress(static_cast<qint64>(static_cast<double>(size) * share), size);
  }
};

}  // namespace halvoren::testing
