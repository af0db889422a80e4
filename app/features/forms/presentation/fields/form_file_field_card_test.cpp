// The file field card over the real form uploads controller and upload pipeline, with a scripted file
// picker, media-upload server and storage: what a pick shows and sends, the refusal toasts and the retry,
// the five-file limit and removing, and a cancelled or failing picker.
#include "app/features/forms/presentation/fields/form_file_field_card.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/uploads/upload_providers.h"
#include "app/core/uploads/upload_repository_testing.h"
#include "app/features/forms/application/form_file_uploads_controller.h"
#include "app/features/forms/presentation/fields/form_fields_test_support.h"
#include "app/features/forms/presentation/fields/form_file_picker.h"

#include "foundation/http/http_exception.h"
#include "foundation/http/response_data.h"

#include "foundation/async/completer.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <deque>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::Json;

// Stores every file at once, or, while `hold` is set, keeps the upload open until the test completes it
// (reporting progress through `progress` meanwhile).
class FileCardStorage : public S3Uploader {
 public:
  QCoro::Task<> uploadFile(QUrl, QString, qint64 size, QString, Progress progress,
                           foundation::CancelToken) override {
    if (hold) {
      const foundation::SharedFuture<void> until = hold->future();
      this->progress = progress;
      co_await until;
    }
    if (progress) progress(size, size);
    co_return;
  }
  QCoro::Task<> uploadBytes(QUrl, QByteArray, QString, Progress, foundation::CancelToken) override {
    co_return;
  }
  void cancelAll() override {}

  std::optional<foundation::Completer<>> hold;
  Progress progress;
};

std::exception_ptr fileCardRefusal(const char* body) {
  foundation::HttpResponse reply;
  reply.statusCode = 413;
  reply.data = foundation::ResponseData(Json::parse(body));
  return std::make_exception_ptr(HttpException(HttpErrorKind::badResponse, nullptr, reply));
}

struct FileCardPicks {
  std::deque<std::optional<QString>> paths;  // none: cancelled
  bool fail = false;
};
FileCardPicks* fileCardPicks = nullptr;

QCoro::Task<std::optional<QString>> fileCardPick(QWidget*) {
  if (fileCardPicks->fail) throw std::runtime_error("no portal");
  std::optional<QString> path = fileCardPicks->paths.empty() ? std::nullopt : fileCardPicks->paths.front();
  if (!fileCardPicks->paths.empty()) fileCardPicks->paths.pop_front();
  co_return path;
}

class FormFileFieldCardTest : public testing::FormFieldsTest {
 protected:
  FormFileFieldCardTest() {
    fileCardPicks = &picks_;
    overrides_.push_back(uploadControllerProvider.overrideWithValue(
        std::make_shared<UploadController>(repository_, storage_, clock_, [](int) { return 0; })));
    overrides_.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"7"_s)));
    overrides_.push_back(formFilePickerProvider.overrideWithValue(FormFilePicker{.pickFile = &fileCardPick}));
  }
  ~FormFileFieldCardTest() override {
    window_.reset();
    container_.reset();
    fileCardPicks = nullptr;
  }

  void open(const QString& language = u"en"_s) {
    FormFillField scan = field(u"scan"_s, u"file"_s, true);
    show(
        [this, scan](foundation::ProviderContainer& c, QWidget* parent) {
          return formFileFieldBuilder(c, 9)(
              scan, [this] { ++changes_; }, parent);
        },
        language);
  }
  QString file(const QString& name, qint64 size) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(size, 'x'));
    return path;
  }
  std::shared_ptr<FormFileUploadsController> uploads() {
    return container().read(formFileUploadsControllerProvider(9).notifier());
  }
  QList<FormFileDraft> drafts() { return uploads()->draftsFor(u"scan"_s); }
  QString rowKey(int i, const char* part = "-file-") {
    return u"form-field-scan"_s + QString::fromLatin1(part) + drafts().at(i).id;
  }
  QStringList rowTexts(int i) {
    QStringList texts;
    if (QWidget* row = find(rowKey(i)))
      for (auto* label : row->findChildren<KitLabel*>()) texts << label->text();
    return texts;
  }
  void pick(const QString& path) {
    picks_.paths.push_back(path);
    click(u"form-field-scan-add"_s);
  }

  QTemporaryDir dir_;
  FileCardPicks picks_;
  std::shared_ptr<testing::FakeUploadRepository> repository_ =
      std::make_shared<testing::FakeUploadRepository>();
  std::shared_ptr<FileCardStorage> storage_ = std::make_shared<FileCardStorage>();
  int changes_ = 0;
};

TEST_F(FormFileFieldCardTest, APickedFileIsUploadedAsAFormAttachmentAndShowsItsSize) {
  open();
  ASSERT_NE(find(u"form-field-scan"_s), nullptr);
  pick(file(u"Scan.PDF"_s, 1536));
  EXPECT_EQ(changes_, 1) << "the editor clears the field's error";
  ASSERT_EQ(drafts().size(), 1);
  EXPECT_EQ(drafts()[0].status, FormFileUploadStatus::done);
  EXPECT_EQ(uploads()->readyIdsFor(u"scan"_s), (QList<qint64>{500}));
  EXPECT_EQ(repository_->kinds(), (QList<api::MediaUploadKind>{api::MediaUploadKind::FORM_ATTACHMENT}));
  EXPECT_EQ(repository_->contentTypes(), (QStringList{u"application/pdf"_s}));
  EXPECT_EQ(rowTexts(0), (QStringList{u"Scan.PDF"_s, u"1.5 KB"_s}));
  EXPECT_EQ(find(rowKey(0))->accessibleName(), u"Scan.PDF, 1.5 KB"_s);
  EXPECT_EQ(find(rowKey(0, "-retry-")), nullptr);
  EXPECT_NE(find(rowKey(0, "-remove-")), nullptr);
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(FormFileFieldCardTest, ARefusedUploadToastsItsReasonAndOffersRetry) {
  open(u"ru"_s);
  repository_->refusals.push_back(fileCardRefusal(
      R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED","payload":{"reason":"GLOBAL_CAP"}}})"));
  pick(file(u"photo.jpg"_s, 500));
  ASSERT_EQ(drafts().size(), 1);
  EXPECT_EQ(drafts()[0].status, FormFileUploadStatus::failed);
  EXPECT_TRUE(
      toasts().contains(u"Достигнут личный лимит хранилища. Освободите место: Профиль → Данные и память"_s))
      << toasts().join(u'|').toStdString();
  EXPECT_TRUE(rowTexts(0).contains(u"Не удалось загрузить файл"_s));
  EXPECT_EQ(find(rowKey(0))->accessibleName(), u"photo.jpg, Не удалось загрузить файл"_s);
  ASSERT_NE(find(rowKey(0, "-retry-")), nullptr);
  EXPECT_EQ(find(rowKey(0, "-retry-"))->toolTip(), u"Повторить"_s);
  click(rowKey(0, "-retry-"));
  EXPECT_EQ(drafts()[0].status, FormFileUploadStatus::done);
  EXPECT_EQ(find(rowKey(0, "-retry-")), nullptr);
  EXPECT_EQ(rowTexts(0), (QStringList{u"photo.jpg"_s, u"500 Б"_s}));
}

TEST_F(FormFileFieldCardTest, FiveFilesHideAddAndRemovingOneBringsItBack) {
  open();
  repository_->refusals.push_back(fileCardRefusal(R"({"error":{"code":"UPLOADS.FILE_TOO_LARGE"}})"));
  for (int i = 0; i < 5; ++i) pick(file(u"f%1.txt"_s.arg(i), 10 + i));
  EXPECT_TRUE(toasts().contains(u"The file is too large to upload"_s));
  ASSERT_EQ(drafts().size(), 5);
  EXPECT_EQ(drafts()[0].status, FormFileUploadStatus::failed) << "a failed draft still counts";
  EXPECT_EQ(find(u"form-field-scan-add"_s), nullptr);
  const int before = changes_;
  click(rowKey(2, "-remove-"));
  EXPECT_EQ(changes_, before + 1) << "removing clears the field's error too";
  EXPECT_EQ(drafts().size(), 4);
  EXPECT_NE(find(u"form-field-scan-add"_s), nullptr);
}

// Progress arrives many times a second while a large file uploads: the row under a pointer pressing Remove
// stays the same widget, so the release still removes the file.
TEST_F(FormFileFieldCardTest, ProgressMovesTheRingInPlaceSoRemoveWorksWhileAFileUploads) {
  open();
  storage_->hold.emplace();
  pick(file(u"video.mov"_s, 4096));
  ASSERT_EQ(drafts().size(), 1);
  ASSERT_EQ(drafts()[0].status, FormFileUploadStatus::uploading);
  ASSERT_TRUE(storage_->progress);
  const QString row = rowKey(0);
  const QPointer<QWidget> ring = find(rowKey(0, "-progress-"));
  const QPointer<QWidget> remove = find(rowKey(0, "-remove-"));
  ASSERT_TRUE(ring && remove);

  const QPoint centre(remove->width() / 2, remove->height() / 2);
  QTest::mousePress(remove, Qt::LeftButton, {}, centre);
  for (const qint64 sent : {1024, 2048, 3072}) {
    storage_->progress(sent, 4096);
    settle();
    EXPECT_DOUBLE_EQ(drafts()[0].progress, double(sent) / 4096);
    ASSERT_TRUE(remove) << "the row was rebuilt under the pointer at " << sent;
    EXPECT_EQ(find(rowKey(0, "-progress-")), ring.data());
    EXPECT_EQ(find(rowKey(0, "-remove-")), remove.data());
  }
  QTest::mouseRelease(remove, Qt::LeftButton, {}, centre);
  settle();
  EXPECT_TRUE(drafts().isEmpty());
  EXPECT_EQ(find(row), nullptr);
  storage_->hold->complete();
  settle();
  EXPECT_TRUE(drafts().isEmpty()) << "an upload that ends after its removal brings no row back";
}

// When the upload ends the row is rebuilt: the ring goes, the size shows.
TEST_F(FormFileFieldCardTest, AFinishedUploadReplacesTheRingByTheDoneRow) {
  open();
  storage_->hold.emplace();
  pick(file(u"scan.pdf"_s, 2048));
  storage_->progress(1024, 2048);
  settle();
  ASSERT_NE(find(rowKey(0, "-progress-")), nullptr);
  storage_->hold->complete();
  settle();
  ASSERT_EQ(drafts().size(), 1);
  EXPECT_EQ(drafts()[0].status, FormFileUploadStatus::done);
  EXPECT_EQ(find(rowKey(0, "-progress-")), nullptr);
  EXPECT_EQ(rowTexts(0), (QStringList{u"scan.pdf"_s, u"2 KB"_s}));
}

TEST_F(FormFileFieldCardTest, ACancelledPickChangesNothingAndAFailingPickerSaysSo) {
  open();
  picks_.paths.push_back(std::nullopt);
  click(u"form-field-scan-add"_s);
  EXPECT_TRUE(drafts().isEmpty());
  EXPECT_TRUE(toasts().isEmpty());
  EXPECT_EQ(changes_, 0);
  picks_.fail = true;
  click(u"form-field-scan-add"_s);
  EXPECT_TRUE(drafts().isEmpty());
  EXPECT_EQ(toasts(), (QStringList{u"Could not upload the file"_s}));
}

}  // namespace
}  // namespace halvoren
