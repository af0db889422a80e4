#include "app/core/uploads/upload_controller.h"

#include "app/core/uploads/upload_cancelled.h"
#include "app/core/uploads/upload_repository_testing.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/http/http_exception.h"

#include <deque>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::testing::driveUntil;

// Each PUT takes the next scripted outcome (0: success; a status; -1: no answer at all).
class FakeS3Uploader : public S3Uploader {
 public:
  QCoro::Task<> uploadFile(QUrl url, QString, qint64 size, QString type, Progress progress,
                           foundation::CancelToken token) override {
    co_await put(std::move(url), size, std::move(type), std::move(progress), std::move(token));
  }
  QCoro::Task<> uploadBytes(QUrl url, QByteArray bytes, QString type, Progress progress,
                            foundation::CancelToken token) override {
    co_await put(std::move(url), bytes.size(), std::move(type), std::move(progress), std::move(token));
  }
  void cancelAll() override { ++cancelAllCalls; }

  QCoro::Task<> put(QUrl url, qint64 size, QString type, Progress progress, foundation::CancelToken token) {
    puts.append({url, type});
    if (token.isCancelled()) throw HttpException(HttpErrorKind::cancel, nullptr);
    if (progress) progress(size / 2, size);
    const int outcome = outcomes.empty() ? 0 : outcomes.front();
    if (!outcomes.empty()) outcomes.pop_front();
    if (outcome == -1) throw HttpException(HttpErrorKind::connectionError, nullptr);
    if (outcome > 0) {
      foundation::HttpResponse response;
      response.statusCode = outcome;
      throw HttpException(HttpErrorKind::badResponse, nullptr, response);
    }
    co_return;
  }

  std::deque<int> outcomes;
  QList<std::pair<QUrl, QString>> puts;
  int cancelAllCalls = 0;
};

class UploadControllerTest : public ::testing::Test {
 protected:
  // Every init waits until the test completes gate_.
  void holdInits() {
    repo_->before = [gate = gate_](api::MediaUploadDescriptor) -> QCoro::Task<> { co_await gate.future(); };
  }
  std::shared_ptr<UploadController> makeController() {
    return std::make_shared<UploadController>(repo_, s3_, clock_, [this](int bound) {
      bounds_.append(bound);
      return bound - 1;  // the longest jitter: waits of 499, 999 and 1999 ms
    });
  }
  // Starts an upload and keeps its outcome: the id, or the failure.
  struct Outcome {
    std::optional<qint64> id;
    std::exception_ptr error;
    bool done = false;
  };
  static QCoro::Task<> track(QCoro::Task<qint64> upload, std::shared_ptr<Outcome> out) {
    try {
      out->id = co_await std::move(upload);
    } catch (...) {
      out->error = std::current_exception();
    }
    out->done = true;
  }
  std::shared_ptr<Outcome> start(QCoro::Task<qint64> upload) {
    auto out = std::make_shared<Outcome>();
    foundation::spawn(track(std::move(upload), out), u"[Test]"_s);
    return out;
  }
  template <typename E>
  static bool failedWith(const Outcome& out) {
    try {
      if (out.error) std::rethrow_exception(out.error);
    } catch (const E&) {
      return true;
    } catch (...) {
    }
    return false;
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<testing::FakeUploadRepository> repo_ = std::make_shared<testing::FakeUploadRepository>();
  std::shared_ptr<FakeS3Uploader> s3_ = std::make_shared<FakeS3Uploader>();
  foundation::Completer<> gate_;
  QList<int> bounds_;
};

TEST_F(UploadControllerTest, AnUploadOpensASlotPutsTheBytesAndConfirms) {
  auto uploads = makeController();
  QList<UploadState> seen;
  foundation::Subscription s = uploads->addListener([&](const UploadStateMap&, const UploadStateMap& next) {
    if (next.contains(u"local-1"_s)) seen.append(next.value(u"local-1"_s));
  });
  auto out = start(uploads->uploadChatFileFromBytes(u"local-1"_s, "%PDF-1.7", u"application/pdf"_s, 7));
  ASSERT_TRUE(driveUntil(*clock_, [&] { return out->done; }));
  ASSERT_FALSE(out->error) << foundation::describeException(out->error).toStdString();
  EXPECT_EQ(out->id, 500);
  ASSERT_EQ(repo_->inits.size(), 1);
  EXPECT_EQ(repo_->inits[0].second, u"local-1"_s) << "the local id is the init's Idempotency-Key";
  EXPECT_EQ(repo_->inits[0].first.kind, api::MediaUploadKind::CHAT_FILE);
  EXPECT_EQ(repo_->inits[0].first.size, 8);
  EXPECT_EQ(repo_->inits[0].first.workspaceId, 7);
  ASSERT_EQ(s3_->puts.size(), 1);
  EXPECT_EQ(s3_->puts[0].first, QUrl(repo_->presignedUrl)) << "the presigned URL is used as given";
  EXPECT_EQ(s3_->puts[0].second, u"application/pdf"_s);
  EXPECT_EQ(repo_->confirms, (QList<QList<qint64>>{{500}}));
  const UploadState last = uploads->state().value(u"local-1"_s);
  EXPECT_EQ(last.status, UploadStatus::done);
  EXPECT_EQ(last.progress, 1.0);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const UploadState& st) { return st.progress == 0.5; }))
      << "the transfer's progress reaches the state map";
}

struct RetryCase {
  const char* name;
  std::vector<int> outcomes;  // per PUT attempt: 0 success, a status, -1 no answer
  int expectedPuts;
  bool succeeds;
};

class UploadRetryTest : public UploadControllerTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(UploadRetryTest, TheTransferIsRetriedOnlyWithoutAnswerOrOnServerErrors) {
  const RetryCase& c = GetParam();
  s3_->outcomes.assign(c.outcomes.begin(), c.outcomes.end());
  auto uploads = makeController();
  QList<int> attempts;
  foundation::Subscription s = uploads->addListener([&](const UploadStateMap&, const UploadStateMap& next) {
    const auto it = next.constFind(u"a"_s);
    if (it != next.constEnd() && (attempts.isEmpty() || attempts.last() != it->attempt))
      attempts.append(it->attempt);
  });
  const qint64 startMs = clock_->elapsed().count();
  auto out = start(uploads->uploadChatImageFromBytes(u"a"_s, "png", u"image/png"_s));
  ASSERT_TRUE(driveUntil(*clock_, [&] { return out->done; }));
  EXPECT_EQ(s3_->puts.size(), c.expectedPuts);
  EXPECT_EQ(out->id.has_value(), c.succeeds);
  EXPECT_EQ(repo_->confirms.size(), c.succeeds ? 1 : 0);
  // Waits of 250 × 2^n plus the jitter (here its longest: base - 1) between attempts.
  qint64 expectedWait = 0;
  for (int n = 0; n + 1 < c.expectedPuts; ++n) expectedWait += (250 << n) + (250 << n) - 1;
  EXPECT_EQ(clock_->elapsed().count() - startMs, expectedWait);
  QList<int> expectedAttempts;
  for (int n = 0; n < c.expectedPuts; ++n) expectedAttempts.append(n);
  EXPECT_EQ(attempts, expectedAttempts);
  EXPECT_EQ(uploads->state().value(u"a"_s).status, c.succeeds ? UploadStatus::done : UploadStatus::failed);
  if (!c.succeeds) {
    EXPECT_TRUE(failedWith<HttpException>(*out));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UploadRetryTest,
                         ::testing::Values(RetryCase{"FourTimes503", {503, 503, 503, 503}, 4, false},
                                           RetryCase{"ServerErrorThenSuccess", {500, 0}, 2, true},
                                           RetryCase{"NoAnswerIsRetried", {-1, -1, 0}, 3, true},
                                           RetryCase{"Forbidden", {403}, 1, false},
                                           RetryCase{"NotFound", {404}, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UploadControllerTest, JitterIsBoundedToTheBaseDelayAndOneSecond) {
  s3_->outcomes = {503, 503, 503, 503};
  auto uploads = makeController();
  auto out = start(uploads->uploadChatImageFromBytes(u"a"_s, "png", u"image/png"_s));
  ASSERT_TRUE(driveUntil(*clock_, [&] { return out->done; }));
  EXPECT_EQ(bounds_, (QList<int>{250, 500, 1000}));
}

TEST_F(UploadControllerTest, RefusedSlotsFailTheUploadWithoutAnyTransfer) {
  struct Case {
    const char* name;
    bool emptyInit;
    QString url;
  };
  const Case cases[] = {
      {"empty descriptor list", true, u"https://storage.example.org/k"_s},
      {"plain http to another machine", false, u"http://storage.example.org/k"_s},
      {"another scheme", false, u"file:///etc/passwd"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    repo_->emptyInit = c.emptyInit;
    repo_->presignedUrl = c.url;
    s3_->puts.clear();
    auto uploads = makeController();
    auto out = start(uploads->uploadChatFileFromBytes(u"f"_s, "x", u"text/plain"_s));
    ASSERT_TRUE(driveUntil(*clock_, [&] { return out->done; }));
    EXPECT_TRUE(failedWith<foundation::StateError>(*out));
    EXPECT_TRUE(s3_->puts.isEmpty());
    EXPECT_EQ(uploads->state().value(u"f"_s).status, UploadStatus::failed);
  }
}

TEST_F(UploadControllerTest, PlainHttpToThisMachineIsAllowed) {
  repo_->presignedUrl = u"http://127.0.0.1:4010/content/uploads/1?signature=s"_s;
  auto uploads = makeController();
  auto out = start(uploads->uploadChatFileFromBytes(u"f"_s, "x", u"text/plain"_s));
  ASSERT_TRUE(driveUntil(*clock_, [&] { return out->done; }));
  EXPECT_EQ(out->id, 500);
}

TEST_F(UploadControllerTest, AFourthUploadWaitsAndCancelAllEndsTheWaitingOnes) {
  holdInits();
  auto uploads = makeController();
  QList<std::shared_ptr<Outcome>> outs;
  for (int i = 0; i < 5; ++i)
    outs.append(start(uploads->uploadChatFileFromBytes(QString::number(i), "x", u"text/plain"_s)));
  driveUntil(*clock_, [] { return false; });
  EXPECT_EQ(repo_->inits.size(), 3) << "three run at once";
  EXPECT_EQ(uploads->state().size(), 3) << "the waiting ones have no entry yet";

  uploads->cancelAll();
  gate_.complete();
  ASSERT_TRUE(driveUntil(
      *clock_, [&] { return std::all_of(outs.begin(), outs.end(), [](const auto& o) { return o->done; }); }));
  for (const auto& out : outs) EXPECT_TRUE(failedWith<UploadCancelled>(*out));
  EXPECT_EQ(repo_->inits.size(), 3) << "the waiting ones never asked for a slot";
  EXPECT_TRUE(uploads->state().isEmpty());
  EXPECT_EQ(s3_->cancelAllCalls, 1);
}

TEST_F(UploadControllerTest, AnUploadCancelledWhileWaitingForASlotEndsAtItsTurnWithoutARequest) {
  holdInits();
  auto uploads = makeController();
  QList<std::shared_ptr<Outcome>> outs;
  for (int i = 0; i < 4; ++i)
    outs.append(start(uploads->uploadChatFileFromBytes(QString::number(i), "x", u"text/plain"_s)));
  driveUntil(*clock_, [] { return false; });
  uploads->cancel(u"3"_s);
  gate_.complete();
  ASSERT_TRUE(driveUntil(
      *clock_, [&] { return std::all_of(outs.begin(), outs.end(), [](const auto& o) { return o->done; }); }));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(outs[i]->id.has_value()) << i;
  EXPECT_TRUE(failedWith<UploadCancelled>(*outs[3]));
  EXPECT_EQ(repo_->inits.size(), 3) << "the cancelled one never asked for a slot";
  EXPECT_FALSE(uploads->state().contains(u"3"_s));
}

TEST_F(UploadControllerTest, CancelDuringInitEndsAtOnceAndKeepsTheEntryCancelled) {
  holdInits();
  auto uploads = makeController();
  auto out = start(uploads->uploadChatFileFromBytes(u"c"_s, "x", u"text/plain"_s));
  driveUntil(*clock_, [] { return false; });
  uploads->cancel(u"c"_s);
  ASSERT_TRUE(driveUntil(*clock_, [&] { return out->done; }));
  EXPECT_TRUE(failedWith<UploadCancelled>(*out));
  EXPECT_EQ(uploads->state().value(u"c"_s).status, UploadStatus::cancelled);
  gate_.complete();
  driveUntil(*clock_, [] { return false; });
  EXPECT_TRUE(s3_->puts.isEmpty()) << "the init that lost the race is dropped";
  uploads->cancel(u"c"_s);
  EXPECT_EQ(uploads->state().value(u"c"_s).status, UploadStatus::cancelled);
}

TEST_F(UploadControllerTest, TheAvatarIsProcessingBetweenConfirmAndFinalize) {
  repo_->avatarProfile.username = u"ann"_s;
  auto uploads = makeController();
  QList<UploadStatus> statuses;
  foundation::Subscription s = uploads->addListener([&](const UploadStateMap&, const UploadStateMap& next) {
    const UploadStatus status = next.value(u"me"_s).status;
    if (statuses.isEmpty() || statuses.last() != status) statuses.append(status);
  });
  bool done = false;
  api::UserProfileResponse profile;
  auto run = [&]() -> QCoro::Task<> {
    profile = co_await uploads->uploadAvatarFromBytes(u"me"_s, "\xFF\xD8\xFF");
    done = true;
  };
  foundation::spawn(run(), u"[Test]"_s);
  ASSERT_TRUE(driveUntil(*clock_, [&] { return done; }));
  EXPECT_EQ(statuses,
            (QList<UploadStatus>{UploadStatus::uploading, UploadStatus::processing, UploadStatus::done}));
  EXPECT_EQ(repo_->finalized, QList<qint64>{500});
  EXPECT_EQ(repo_->inits[0].first.contentType, u"image/jpeg"_s);
  EXPECT_FALSE(repo_->inits[0].first.workspaceId);
  EXPECT_EQ(profile.username, u"ann"_s);
}

TEST_F(UploadControllerTest, AnAvatarIsSentWithTheTypeOfItsBytes) {
  struct Case {
    QByteArray bytes;
    QString type;
  };
  const Case cases[] = {
      {QByteArray("\xFF\xD8\xFF\xE0", 4), u"image/jpeg"_s},
      {QByteArray("\x89PNG\r\n\x1A\n", 8), u"image/png"_s},
      {QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16), u"image/webp"_s},
      {QByteArray("GIF89a\x01\0", 8), u"image/gif"_s},
      {QByteArray("GIF87a\x01\0", 8), u"image/gif"_s},
  };
  auto uploads = makeController();
  for (const Case& c : cases) {
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
      co_await uploads->uploadAvatarFromBytes(u"me-"_s + c.type, c.bytes);
      co_await uploads->uploadAvatarHandoffFromBytes(u"chat-"_s + c.type, c.bytes);
      done = true;
    };
    foundation::spawn(run(), u"[Test]"_s);
    ASSERT_TRUE(driveUntil(*clock_, [&] { return done; })) << c.type.toStdString();
    ASSERT_GE(repo_->inits.size(), 2);
    EXPECT_EQ(repo_->inits[repo_->inits.size() - 2].first.contentType, c.type);
    EXPECT_EQ(repo_->inits.last().first.contentType, c.type);
    EXPECT_EQ(s3_->puts.last().second, c.type) << "the storage PUT names the same type";
  }
}

}  // namespace
}  // namespace halvoren
