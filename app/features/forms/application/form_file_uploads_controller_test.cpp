// A form's attached files over the real upload pipeline with a scripted server and storage: at most five a
// field, progress and completion per draft, failures kept until retried or removed, removal and leaving
// the form cancelling what still runs and leaving nothing in the pipeline.
#include "app/features/forms/application/form_file_uploads_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_providers.h"
#include "app/core/uploads/upload_repository_testing.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using foundation::HttpErrorKind;
using foundation::HttpException;
using namespace Qt::StringLiterals;

// Each PUT reports half its bytes and then waits until the test ends it, or until it is cancelled.
class FormsFakeS3Uploader : public S3Uploader {
 public:
  struct Put {
    foundation::Completer<> done;
    foundation::CancelToken::Registration onCancel;
  };

  QCoro::Task<> uploadFile(QUrl, QString, qint64 size, QString, Progress progress,
                           foundation::CancelToken token) override {
    auto put = std::make_shared<Put>();
    put->onCancel = token.onCancel([weak = std::weak_ptr<Put>(put)] {
      if (auto p = weak.lock())
        p->done.tryCompleteError(std::make_exception_ptr(HttpException(HttpErrorKind::cancel, nullptr)));
    });
    puts.append(put);
    if (progress) progress(size / 2, size);
    co_await put->done.future();
  }
  QCoro::Task<> uploadBytes(QUrl, QByteArray, QString, Progress, foundation::CancelToken) override {
    co_return;
  }
  void cancelAll() override {}

  void succeed(int i) { puts[i]->done.complete(); }
  void refuse(int i) {
    foundation::HttpResponse response;
    response.statusCode = 403;
    puts[i]->done.completeError(
        std::make_exception_ptr(HttpException(HttpErrorKind::badResponse, nullptr, response)));
  }

  QList<std::shared_ptr<Put>> puts;
};

class FormFileUploadsControllerTest : public ::testing::Test {
 protected:
  FormFileUploadsControllerTest() {
    for (const char* name : {"scan.PDF", "photo.jpg", "notes"}) {
      QFile file(dir_.filePath(QString::fromLatin1(name)));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(1536, 'x'));
    }
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        uploadControllerProvider.overrideWithValue(uploads_),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"7"_s)),
    });
    watch_ = container_->listen(formFileUploadsControllerProvider(kForm), [](const auto&, const auto&) {});
  }

  ~FormFileUploadsControllerTest() override {
    watch_.cancel();
    container_.reset();
    // What the disposal cancelled ends on a later turn.
    settle();
  }

  std::shared_ptr<FormFileUploadsController> files() {
    return container_->read(formFileUploadsControllerProvider(kForm).notifier());
  }
  QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QCoro::Task<> add(const char* field, const char* name, std::optional<QString> extension) {
    return files()->addFile(std::move(extension), QString::fromLatin1(field), QString::fromLatin1(name),
                            path(name));
  }
  void settle() { foundation::testing::settleUi(clock_); }

  static constexpr qint64 kForm = 24;
  QTemporaryDir dir_;
  foundation::FakeClock clock_;
  std::shared_ptr<testing::FakeUploadRepository> repository_ =
      std::make_shared<testing::FakeUploadRepository>();
  std::shared_ptr<FormsFakeS3Uploader> storage_ = std::make_shared<FormsFakeS3Uploader>();
  std::shared_ptr<UploadController> uploads_ = std::make_shared<UploadController>(
      repository_, storage_, std::shared_ptr<foundation::Clock>(&clock_, [](foundation::Clock*) {}));
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription watch_;
};

TEST_F(FormFileUploadsControllerTest, UploadsReportProgressThenTheirIdsAndASixthFileIsIgnored) {
  std::vector<QCoro::Task<>> running;
  running.push_back(add("scan", "scan.PDF", u"PDF"_s));
  running.push_back(add("scan", "photo.jpg", u"jpg"_s));
  settle();
  ASSERT_EQ(repository_->inits.size(), 2);
  EXPECT_EQ(repository_->inits[0].first.contentType, u"application/pdf"_s) << "upper case read as lower";
  EXPECT_EQ(repository_->inits[0].first.kind, api::MediaUploadKind::FORM_ATTACHMENT);
  EXPECT_EQ(repository_->inits[0].first.workspaceId, 7);
  const QList<FormFileDraft> uploading = files()->draftsFor(u"scan"_s);
  ASSERT_EQ(uploading.size(), 2);
  EXPECT_EQ(uploading[0].size, 1536);
  EXPECT_EQ(uploading[0].progress, 0.5);
  EXPECT_EQ(uploading[0].id, repository_->inits[0].second) << "the draft's id is the upload's local id";
  EXPECT_TRUE(files()->hasBlockingUploads());
  EXPECT_TRUE(files()->readyIdsFor(u"scan"_s).isEmpty());

  storage_->succeed(1);
  settle();
  EXPECT_EQ(files()->readyIdsFor(u"scan"_s), QList<qint64>{501});
  EXPECT_EQ(files()->draftsFor(u"scan"_s)[1].progress, 1.0);
  EXPECT_TRUE(files()->hasBlockingUploads()) << "the first is still uploading";

  for (int i = 0; i < 3; ++i) running.push_back(add("scan", "notes", std::nullopt));
  running.push_back(add("scan", "photo.jpg", u"jpg"_s));
  settle();
  EXPECT_EQ(files()->draftsFor(u"scan"_s).size(), 5) << "at most five a field";
  EXPECT_EQ(repository_->inits.size(), 4) << "three run at once (one is done); the sixth was never started";
  EXPECT_EQ(repository_->inits[2].first.contentType, u"application/octet-stream"_s);
  EXPECT_TRUE(files()->draftsFor(u"other"_s).isEmpty());

  // Closing the form; an upload that was still waiting for its turn goes on in the pipeline (see the
  // closing test, which keeps within the three that run at once), so its storage answers here.
  watch_.cancel();
  settle();
  for (const auto& put : storage_->puts) put->done.tryComplete();
  for (QCoro::Task<>& task : running) {
    try {
      foundation::testing::runTask(clock_, std::move(task));
    } catch (const std::exception&) {
    }
  }
}

TEST_F(FormFileUploadsControllerTest, AFailedFileBlocksUntilRetriedAndARetryOfAnotherStateDoesNothing) {
  QCoro::Task<> first = add("scan", "scan.PDF", u"PDF"_s);
  settle();
  storage_->refuse(0);
  settle();
  EXPECT_THROW(foundation::testing::runTask(clock_, std::move(first)), HttpException)
      << "rethrown to the card";
  const QString id = files()->draftsFor(u"scan"_s)[0].id;
  EXPECT_EQ(files()->draftsFor(u"scan"_s)[0].status, FormFileUploadStatus::failed);
  EXPECT_TRUE(files()->hasBlockingUploads());

  QCoro::Task<> retry = files()->retryFile(u"scan"_s, id);
  settle();
  EXPECT_EQ(files()->draftsFor(u"scan"_s)[0].status, FormFileUploadStatus::uploading);
  EXPECT_EQ(repository_->inits.last().second, id) << "the same local id";
  EXPECT_EQ(repository_->inits.last().first.contentType, u"application/pdf"_s);
  foundation::testing::runTask(clock_, files()->retryFile(u"scan"_s, id));
  EXPECT_EQ(repository_->inits.size(), 2) << "an uploading draft is not retried";
  storage_->succeed(1);
  foundation::testing::runTask(clock_, std::move(retry));
  EXPECT_FALSE(files()->hasBlockingUploads());
  EXPECT_EQ(files()->readyIdsFor(u"scan"_s), QList<qint64>{501});
}

TEST_F(FormFileUploadsControllerTest, RemovingAnUploadingFileCancelsItAndItStaysRemoved) {
  QCoro::Task<> upload = add("scan", "scan.PDF", u"PDF"_s);
  settle();
  const QString id = files()->draftsFor(u"scan"_s)[0].id;
  files()->removeFile(u"scan"_s, id);
  EXPECT_NO_THROW(foundation::testing::runTask(clock_, std::move(upload)))
      << "a removal the member asked for is no upload failure for the card to report";
  EXPECT_TRUE(files()->draftsFor(u"scan"_s).isEmpty());
  EXPECT_FALSE(files()->hasBlockingUploads());
  EXPECT_FALSE(uploads_->state().contains(id));
}

TEST_F(FormFileUploadsControllerTest, ClosingTheFormCancelsItsUploadsAndForgetsThem) {
  std::vector<QCoro::Task<>> running;
  running.push_back(add("scan", "scan.PDF", u"PDF"_s));
  running.push_back(add("medical", "photo.jpg", u"jpg"_s));
  settle();
  ASSERT_EQ(uploads_->state().size(), 2);
  watch_.cancel();
  settle();
  EXPECT_FALSE(container_->exists(formFileUploadsControllerProvider(kForm)));
  EXPECT_TRUE(uploads_->state().isEmpty()) << "no entry left in the pipeline";
  for (QCoro::Task<>& task : running) EXPECT_NO_THROW(foundation::testing::runTask(clock_, std::move(task)));
}

}  // namespace
}  // namespace halvoren
