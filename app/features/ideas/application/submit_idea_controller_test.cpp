// The idea form's controller over the real upload pipeline (a scripted slot service and a transfer that
// takes two fake seconds, half of it reported after the first) and the real submission repository over a
// scripted server: the sixth attachment is ignored, progress follows the pipeline, a removed upload is
// cancelled and changes nothing later, and each refusal of the server ends in its outcome and words.
#include "app/features/ideas/application/submit_idea_controller.h"

#include "app/core/uploads/s3_uploader_testing.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_repository_testing.h"
#include "app/features/ideas/data/idea_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/spawn.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/idea_api.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <algorithm>
#include <stdexcept>

namespace halvoren {
namespace submit_idea_controller_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

const QString kGeneric = u"generic"_s;
const QString kRateLimited = u"slow down"_s;
const QString kTooShort = u"too short"_s;
const QString kNoConnection = u"check your connection"_s;

Json envelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

FakeReply refusal(int status, const char* code, const char* message = nullptr) {
  Json error = {{"code", code}};
  if (message) error["message"] = message;
  return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", error}});
}

Json ideaJson(qint64 id, const QString& title) {
  return {{"id", id},
          {"type", "IDEA"},
          {"title", title.toStdString()},
          {"description", "d"},
          {"status", "NEW"},
          {"githubIssueUrl", nullptr},
          {"attachments", Json::array()},
          {"createdAt", "2030-06-15T09:00:00Z"}};
}

// Reports nothing, then half, then the rest, without waiting: the slot service is where time passes.
std::shared_ptr<testing::FakeS3Uploader> instantStorage() {
  auto storage = std::make_shared<testing::FakeS3Uploader>();
  storage->reports = {0, 0.5, 1};
  return storage;
}

// Slots numbered from 501; a video's slot opens a fake second after it was asked for, a photo's at once; a
// content type "image/broken" is refused.
std::shared_ptr<testing::FakeUploadRepository> scriptedSlots(std::shared_ptr<foundation::FakeClock> clock) {
  auto repository = std::make_shared<testing::FakeUploadRepository>();
  repository->nextId = 501;
  repository->before = [clock](api::MediaUploadDescriptor asked) -> QCoro::Task<> {
    if (asked.contentType == u"image/broken"_s) throw std::runtime_error("refused");
    if (asked.kind == api::MediaUploadKind::IDEA_VIDEO) co_await clock->delay(1s);
  };
  return repository;
}

class SubmitIdeaControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<foundation::FakeClock>(foundation::DateTime::utc(2030, 6, 15, 9));
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock_);
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      if (r.method == "POST" && r.url.path() == u"/api/v1/ideas"_s) {
        sent_.append(foundation::parseJson(r.body.value_or(QByteArray())));
        keys_.append(r.headers.value(u"Idempotency-Key"_s).value_or(QString()));
        if (createReply_) return *createReply_;
        return FakeReply::json(201, envelope(ideaJson(77, u"Dark mode"_s)));
      }
      return FakeReply::json(404, {{"success", false}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    // Sending never touches the local table.
    ideas_ = std::make_shared<IdeaRepository>(std::make_shared<api::IdeaApi>(client), nullptr, clock_);
    slots_ = scriptedSlots(clock_);
    uploads_ = std::make_shared<UploadController>(slots_, instantStorage(), clock_);
    form_ = std::make_shared<SubmitIdeaController>(ideas_, uploads_);
  }
  void TearDown() override {
    form_->dispose();
    // Whatever still runs ends before the clock goes.
    for (int i = 0; i < 10; ++i) clock_->advance(1s);
    foundation::testing::settleUi();
  }

  // A file the pipeline can read; videos are uploaded from their file.
  QString video(const QString& name) {
    const QString path = files_.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("mp4-bytes");
    return path;
  }
  void fillValid() {
    form_->onTitleChanged(u"  Dark mode  "_s);
    form_->onDescriptionChanged(u" Please "_s);
  }
  SubmitIdeaResult submit() {
    return foundation::testing::runTask(*clock_,
                                        form_->submit(kGeneric, kRateLimited, kTooShort, kNoConnection));
  }
  void advance(foundation::Duration d) {
    clock_->advance(d);
    foundation::testing::settleUi();
  }
  const SubmitIdeaState& state() const { return form_->state(); }

  QTemporaryDir files_;
  std::shared_ptr<foundation::FakeClock> clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  std::optional<FakeReply> createReply_;
  QList<Json> sent_;
  QStringList keys_;
  std::shared_ptr<IdeaRepository> ideas_;
  std::shared_ptr<testing::FakeUploadRepository> slots_;
  std::shared_ptr<UploadController> uploads_;
  std::shared_ptr<SubmitIdeaController> form_;
};

TEST_F(SubmitIdeaControllerTest, UploadsFollowThePipelineFromZeroToDone) {
  QList<double> seen;
  foundation::Subscription watching =
      form_->addListener([&seen](const SubmitIdeaState&, const SubmitIdeaState& s) {
        if (!s.attachments.isEmpty()) seen.append(s.attachments.first().progress);
      });
  foundation::SharedFuture<void> upload(form_->addVideo(video(u"v.mp4"_s)));
  foundation::testing::settleUi();
  ASSERT_EQ(state().attachments.size(), 1);
  const IdeaAttachmentDraft first = state().attachments.first();
  EXPECT_FALSE(QUuid::fromString(first.localId).isNull());
  EXPECT_EQ(QUuid::fromString(first.localId).version(), QUuid::Random);
  EXPECT_EQ(first.status, IdeaAttachmentStatus::uploading);
  EXPECT_FALSE(state().canSubmit());
  advance(1s);
  ASSERT_TRUE(upload.isReady());
  const IdeaAttachmentDraft done = state().attachments.first();
  EXPECT_EQ(done.status, IdeaAttachmentStatus::done);
  EXPECT_EQ(done.progress, 1.0);
  EXPECT_EQ(done.mediaUploadId, 501);
  EXPECT_EQ(slots_->kinds(), QList<api::MediaUploadKind>{api::MediaUploadKind::IDEA_VIDEO});
  // The report of 0 changed nothing; the half-way report raised it; completion set 1.
  ASSERT_GE(seen.size(), 3);
  EXPECT_EQ(seen.first(), 0.0);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](double p) { return p > 0.0 && p < 1.0; }));
  EXPECT_EQ(seen.last(), 1.0);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(SubmitIdeaControllerTest, TheSixthAttachmentIsIgnored) {
  for (int i = 0; i < 5; ++i) foundation::spawn(form_->addVideo(video(u"v.mp4"_s)), u"[test]"_s);
  foundation::testing::settleUi();
  foundation::SharedFuture<void> sixth(form_->addImage("x", u"image/png"_s, u"/tmp/x.png"_s));
  foundation::testing::settleUi();
  EXPECT_TRUE(sixth.isReady()) << "nothing to wait for";
  EXPECT_EQ(state().attachments.size(), 5);
  EXPECT_TRUE(std::all_of(state().attachments.begin(), state().attachments.end(),
                          [](const IdeaAttachmentDraft& a) { return a.isVideo; }));
}

TEST_F(SubmitIdeaControllerTest, AFailedUploadBlocksSendingUntilRemoved) {
  fillValid();
  foundation::testing::runTask(*clock_, form_->addImage("x", u"image/broken"_s, u"/tmp/x.png"_s));
  ASSERT_EQ(state().attachments.size(), 1);
  EXPECT_EQ(state().attachments.first().status, IdeaAttachmentStatus::failed);
  EXPECT_FALSE(state().canSubmit());
  form_->removeAttachment(state().attachments.first().localId);
  EXPECT_TRUE(state().attachments.isEmpty());
  EXPECT_TRUE(state().canSubmit());
}

TEST_F(SubmitIdeaControllerTest, RemovingARunningUploadCancelsItAndItsEndChangesNoOther) {
  foundation::SharedFuture<void> first(form_->addVideo(video(u"a.mp4"_s)));
  foundation::SharedFuture<void> second(form_->addVideo(video(u"b.mp4"_s)));
  foundation::testing::settleUi();
  ASSERT_EQ(state().attachments.size(), 2);
  const QString removed = state().attachments.first().localId;
  form_->removeAttachment(removed);
  advance(1s);
  ASSERT_TRUE(first.isReady());
  ASSERT_TRUE(second.isReady());
  ASSERT_EQ(state().attachments.size(), 1);
  EXPECT_NE(state().attachments.first().localId, removed);
  EXPECT_EQ(state().attachments.first().status, IdeaAttachmentStatus::done);
  EXPECT_FALSE(uploads_->state().contains(removed)) << "the pipeline forgot the removed upload";
}

TEST_F(SubmitIdeaControllerTest, ClosingTheFormCancelsItsRunningUploadsAndForgetsTheFinishedOnes) {
  foundation::SharedFuture<void> done(form_->addVideo(video(u"a.mp4"_s)));
  advance(1s);
  ASSERT_TRUE(done.isReady());
  foundation::SharedFuture<void> running(form_->addVideo(video(u"b.mp4"_s)));
  foundation::testing::settleUi();
  ASSERT_EQ(state().attachments.size(), 2);
  ASSERT_EQ(state().attachments[1].status, IdeaAttachmentStatus::uploading);
  const QString finished = state().attachments[0].localId;
  const QString cut = state().attachments[1].localId;
  ASSERT_TRUE(uploads_->state().contains(cut));

  form_->dispose();
  advance(1s);
  ASSERT_TRUE(running.isReady());
  EXPECT_FALSE(uploads_->state().contains(cut)) << "the running upload was cancelled with the form";
  EXPECT_FALSE(uploads_->state().contains(finished)) << "the pipeline forgot the form's finished upload";
  EXPECT_EQ(state().attachments[1].status, IdeaAttachmentStatus::uploading)
      << "a closed form changes no more";
}

TEST_F(SubmitIdeaControllerTest, SendsTrimmedTextsAndFinishedUploadsInOrder) {
  fillValid();
  foundation::testing::runTask(*clock_, form_->addImage("a", u"image/png"_s, u"/tmp/a.png"_s));
  foundation::testing::runTask(*clock_, form_->addVideo(video(u"v.mp4"_s)));
  form_->setType(api::CreateIdeaRequestTypeEnum::BUG);
  const SubmitIdeaResult result = submit();
  ASSERT_EQ(result.outcome, SubmitIdeaOutcome::success);
  ASSERT_TRUE(result.idea);
  EXPECT_EQ(result.idea->id, 77);
  ASSERT_EQ(sent_.size(), 1);
  EXPECT_EQ(sent_.first()["title"], "Dark mode");
  EXPECT_EQ(sent_.first()["description"], "Please");
  EXPECT_EQ(sent_.first()["type"], "BUG");
  EXPECT_EQ(sent_.first()["mediaUploadIds"], Json::array({501, 502}));
  EXPECT_FALSE(state().isSubmitting);
}

TEST_F(SubmitIdeaControllerTest, NoAttachmentsSendNoIdList) {
  fillValid();
  ASSERT_EQ(submit().outcome, SubmitIdeaOutcome::success);
  ASSERT_EQ(sent_.size(), 1);
  EXPECT_FALSE(sent_.first().contains("mediaUploadIds"));
}

TEST_F(SubmitIdeaControllerTest, InvalidFormsSendNothingAndSayWhyOnlyForAShortTitle) {
  struct Case {
    const char* name;
    QString title;
    QString description;
    std::optional<QString> titleError;
  };
  const std::vector<Case> cases = {
      {"short title", u"ab  "_s, u"text"_s, kTooShort},
      {"empty description", u"Dark mode"_s, u"   "_s, std::nullopt},
  };
  for (const Case& c : cases) {
    form_->onTitleChanged(c.title);
    form_->onDescriptionChanged(c.description);
    EXPECT_EQ(submit().outcome, SubmitIdeaOutcome::invalidInput) << c.name;
    EXPECT_EQ(state().titleError, c.titleError) << c.name;
  }
  EXPECT_TRUE(sent_.isEmpty());
  form_->onTitleChanged(u"Dark"_s);
  EXPECT_EQ(state().titleError, std::nullopt) << "typing clears the title's error";
}

TEST_F(SubmitIdeaControllerTest, RefusalsEndInTheirOutcomeAndWords) {
  struct Case {
    const char* name;
    FakeReply reply;
    SubmitIdeaOutcome outcome;
    QString inlineError;
  };
  const std::vector<Case> cases = {
      {"rate limit code", refusal(500, "IDEA.RATE_LIMIT", "server words"), SubmitIdeaOutcome::rateLimited,
       kRateLimited},
      {"status 429", refusal(429, "ANY"), SubmitIdeaOutcome::rateLimited, kRateLimited},
      {"server words", refusal(400, "VALIDATION", "Title taken"), SubmitIdeaOutcome::failure,
       u"Title taken"_s},
      {"no words", refusal(400, "VALIDATION"), SubmitIdeaOutcome::failure, kGeneric},
      {"no reply: the connection text, never the transport's",
       FakeReply::fail(foundation::HttpErrorKind::connectionError, u"Connection refused"_s),
       SubmitIdeaOutcome::failure, kNoConnection},
      {"no data in time", FakeReply::fail(foundation::HttpErrorKind::receiveTimeout, u"No response data"_s),
       SubmitIdeaOutcome::failure, kNoConnection},
  };
  fillValid();
  for (const Case& c : cases) {
    createReply_ = c.reply;
    EXPECT_EQ(submit().outcome, c.outcome) << c.name;
    EXPECT_FALSE(state().isSubmitting) << c.name;
    EXPECT_EQ(state().inlineError, c.inlineError) << c.name;
  }
}

// A press after no reply names the first send, so the server stores the idea once; a stored idea whose reply
// cannot be read is a success, never a failure the member would answer by sending it again.
TEST_F(SubmitIdeaControllerTest, ARetryAfterNoReplyCarriesTheSameKeyAndAStoredIdeaIsASuccess) {
  fillValid();
  createReply_ = FakeReply::fail(foundation::HttpErrorKind::receiveTimeout);
  EXPECT_EQ(submit().outcome, SubmitIdeaOutcome::failure);
  createReply_ = FakeReply::json(201, {{"success", true}, {"data", {{"id", "not a number"}}}});
  const SubmitIdeaResult stored = submit();
  EXPECT_EQ(stored.outcome, SubmitIdeaOutcome::success);
  EXPECT_FALSE(stored.idea);
  EXPECT_EQ(state().inlineError, std::nullopt);
  createReply_.reset();
  EXPECT_EQ(submit().outcome, SubmitIdeaOutcome::success);
  ASSERT_EQ(keys_.size(), 3);
  EXPECT_FALSE(keys_[0].isEmpty());
  EXPECT_EQ(keys_[1], keys_[0]) << "the retry of one attempt";
  EXPECT_NE(keys_[2], keys_[1]) << "a stored idea ends the attempt";
}

TEST_F(SubmitIdeaControllerTest, ASecondSendWhileTheFirstRunsFailsAtOnce) {
  fillValid();
  createReply_ = FakeReply::json(201, envelope(ideaJson(9, u"x"_s))).withResponseDelay(1s);
  foundation::SharedFuture<SubmitIdeaResult> first(
      form_->submit(kGeneric, kRateLimited, kTooShort, kNoConnection));
  foundation::testing::settleUi();
  ASSERT_TRUE(state().isSubmitting);
  foundation::SharedFuture<SubmitIdeaResult> second(
      form_->submit(kGeneric, kRateLimited, kTooShort, kNoConnection));
  foundation::testing::settleUi();
  ASSERT_TRUE(second.isReady());
  EXPECT_EQ(second.result().outcome, SubmitIdeaOutcome::failure);
  advance(1s);
  ASSERT_TRUE(first.isReady());
  EXPECT_EQ(first.result().outcome, SubmitIdeaOutcome::success);
  EXPECT_EQ(sent_.size(), 1);
}

TEST_F(SubmitIdeaControllerTest, AfterTheFormClosedASuccessIsStillReturnedAndNothingChanges) {
  fillValid();
  createReply_ = FakeReply::json(201, envelope(ideaJson(9, u"x"_s))).withResponseDelay(1s);
  foundation::SharedFuture<SubmitIdeaResult> sending(
      form_->submit(kGeneric, kRateLimited, kTooShort, kNoConnection));
  foundation::testing::settleUi();
  const SubmitIdeaState before = state();
  form_->dispose();
  advance(1s);
  ASSERT_TRUE(sending.isReady());
  EXPECT_EQ(sending.result().outcome, SubmitIdeaOutcome::success);
  EXPECT_EQ(state(), before);
}

}  // namespace submit_idea_controller_test
}  // namespace halvoren
