#include "app/core/uploads/background_s3_uploader.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::testing::runAsync;

// Ends every task with the scripted outcome after reporting the scripted fractions.
class FakeTransfer : public BackgroundTransfer {
 public:
  QCoro::Task<TransferOutcome> upload(TransferTask task, std::function<void(double)> progress) override {
    tasks.append(task);
    sawFile = QFile::exists(task.filePath);
    for (double f : fractions) progress(f);
    co_return outcome;
  }
  void cancel(const QString& id) override { cancelled.append(id); }
  void cancelAll() override {}

  TransferOutcome outcome{.status = TransferStatus::complete};
  QList<double> fractions;
  QList<TransferTask> tasks;
  QStringList cancelled;
  bool sawFile = false;
};

struct Ending {
  const char* name;
  TransferOutcome outcome;
  std::optional<HttpErrorKind> kind;  // none: success
  std::optional<int> status;
  QString message;
};

class BackgroundS3UploaderTest : public ::testing::Test {
 protected:
  // The error of an upload from bytes, or none on success.
  std::optional<HttpException> put(const TransferOutcome& outcome,
                                   foundation::CancelToken token = foundation::CancelToken()) {
    transfer_->outcome = outcome;
    try {
      runAsync([&]() -> QCoro::Task<> {
        co_await uploader_.uploadBytes(
            QUrl(u"https://s.example.org/k?X-Signature=secret"_s), "hello", u"image/png"_s,
            [&](qint64 sent, qint64 total) {
              reports_.append({sent, total});
            },
            token);
      });
    } catch (const HttpException& e) {
      return e;
    }
    return std::nullopt;
  }
  QStringList leftovers() const { return QDir(dir_.path()).entryList(QDir::Files); }

  QTemporaryDir dir_;
  std::shared_ptr<FakeTransfer> transfer_ = std::make_shared<FakeTransfer>();
  BackgroundS3Uploader uploader_{transfer_, [this] { return dir_.path(); }};
  QList<std::pair<qint64, qint64>> reports_;
};

TEST_F(BackgroundS3UploaderTest, FinalStatusesBecomeTheHttpClientsErrors) {
  const Ending cases[] = {
      {"complete", {.status = TransferStatus::complete}, std::nullopt, std::nullopt, {}},
      {"not found", {.status = TransferStatus::notFound}, HttpErrorKind::badResponse, 404, {}},
      {"cancelled", {.status = TransferStatus::cancelled}, HttpErrorKind::cancel, std::nullopt, {}},
      {"refused with 500",
       {.status = TransferStatus::failed, .httpStatus = 500},
       HttpErrorKind::badResponse,
       500,
       {}},
      {"no answer",
       {.status = TransferStatus::failed},
       HttpErrorKind::connectionError,
       std::nullopt,
       u"background upload ended in failed"_s},
      {"no answer, described",
       {.status = TransferStatus::failed, .description = u"Connection refused"_s},
       HttpErrorKind::connectionError,
       std::nullopt,
       u"Connection refused"_s},
  };
  for (const Ending& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<HttpException> error = put(c.outcome);
    EXPECT_TRUE(transfer_->sawFile) << "the bytes were on disk while they travelled";
    EXPECT_TRUE(leftovers().isEmpty()) << "no temporary file stays";
    ASSERT_EQ(error.has_value(), c.kind.has_value());
    if (!error) continue;
    EXPECT_EQ(error->kind(), *c.kind);
    const std::optional<int> status = error->response() ? error->response()->statusCode : std::nullopt;
    EXPECT_EQ(status, c.status);
    if (!c.message.isEmpty()) {
      EXPECT_EQ(error->message(), c.message);
    }
    EXPECT_FALSE(error->toString().contains(u"secret")) << "the signature never shows";
  }
  const TransferTask& task = transfer_->tasks.first();
  EXPECT_EQ(task.contentType, u"image/png"_s);
  EXPECT_TRUE(QFileInfo(task.filePath).fileName().startsWith(u"bg-s3-put-"));
  EXPECT_TRUE(task.filePath.endsWith(u".bin"));
}

TEST_F(BackgroundS3UploaderTest, ProgressFractionsOutsideZeroToOneAreIgnoredAndCompletionReportsAll) {
  transfer_->fractions = {-0.5, 0.0, 0.42, 1.0, 1.5};
  ASSERT_FALSE(put({.status = TransferStatus::complete}));
  EXPECT_EQ(reports_, (QList<std::pair<qint64, qint64>>{{0, 5}, {2, 5}, {5, 5}, {5, 5}}));
}

TEST_F(BackgroundS3UploaderTest, ACancelledTokenStartsNoTransfer) {
  foundation::CancelToken token;
  token.cancel(u"gone"_s);
  const std::optional<HttpException> error = put({.status = TransferStatus::complete}, token);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), HttpErrorKind::cancel);
  EXPECT_TRUE(transfer_->tasks.isEmpty());
  EXPECT_TRUE(leftovers().isEmpty());
}

}  // namespace
}  // namespace halvoren
