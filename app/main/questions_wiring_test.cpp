// The chat's answer sheet answers through the questions repository: what goes to the server, and how each
// refusal reaches the sheet (not a participant, question not found, otherwise the server's words); the
// question's gallery for the media viewer; what the sheet's "Attach" picks; the bytes a photo is uploaded as.
#include "app/main/questions_wiring.h"

#include "app/core/api/api_providers.h"
#include "app/core/uploads/s3_uploader_testing.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_image_compression.h"
#include "app/core/uploads/upload_image_compressor.h"
#include "app/core/uploads/upload_providers.h"
#include "app/core/uploads/upload_repository_testing.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"
#include "app/features/questions/data/ask_question_repository.h"
#include "app/features/questions/presentation/my_questions/question_media.h"
#include "app/main/question_media_viewer_feed.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace questions_wiring_test {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

FakeReply refusal(int status, const char* code, const char* message = nullptr) {
  Json error = {{"code", code}};
  if (message) error["message"] = message;
  return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", error}});
}

class AnswerThroughRepositoryTest : public ::testing::Test {
 protected:
  AnswerThroughRepositoryTest() {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      requests_.append(QString::fromLatin1(r.method) + u' ' + r.url.path());
      bodies_.append(foundation::parseJson(r.body.value_or(QByteArray("null"))));
      return reply_;
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_))});
    answer_ = answerThroughRepository(container_->read(askQuestionRepositoryProvider));
  }
  AnswerQuestionResult send(QString text, QList<qint64> ids) {
    return foundation::testing::runTask(*clock_, answer_(42, std::move(text), std::move(ids)));
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  FakeReply reply_ =
      FakeReply::json(200, {{"success", true},
                            {"data", {{"answerId", 9}, {"status", "ANSWERED"}, {"answersCount", 2}}},
                            {"error", nullptr},
                            {"meta", {{"requestId", "r"}}}});
  QStringList requests_;
  QList<Json> bodies_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::function<QCoro::Task<AnswerQuestionResult>(qint64, QString, QList<qint64>)> answer_;
};

TEST_F(AnswerThroughRepositoryTest, SendsTheTextAndTheReadyUploadsAndGivesTheNewStatus) {
  const AnswerQuestionResult result = send(u"Come on Thursday"_s, {5, 6});
  EXPECT_EQ(result, (AnswerQuestionResult{.answersCount = 2, .status = u"ANSWERED"_s}));
  EXPECT_EQ(requests_, QStringList{u"POST /api/v1/questions/42/answers"_s});
  EXPECT_EQ(bodies_.first(), (Json{{"message", "Come on Thursday"}, {"mediaUploadIds", {5, 6}}}));
  send(QString(), {});
  EXPECT_EQ(bodies_.last(), Json::object()) << "no text and no attachments are left out";
}

TEST_F(AnswerThroughRepositoryTest, RefusalsReachTheSheetByReason) {
  using Reason = AnswerRefusedError::Reason;
  struct Case {
    const char* what;
    FakeReply reply;
    Reason reason;
    QString message;
  };
  const Case cases[] = {
      {"not a participant", refusal(403, "MESSENGER.NOT_PARTICIPANT", "x"), Reason::notParticipant, u"x"_s},
      {"not found", refusal(404, "QUESTIONS.NOT_FOUND"), Reason::questionNotFound, QString()},
      {"other with words", refusal(400, "VALIDATION", "Too long"), Reason::other, u"Too long"_s},
      {"other without words", refusal(500, "INTERNAL"), Reason::other, QString()},
  };
  for (const Case& c : cases) {
    reply_ = c.reply;
    try {
      send(u"text"_s, {});
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const AnswerRefusedError& e) {
      EXPECT_EQ(e.reason(), c.reason) << c.what;
      if (c.reason == Reason::other) {
        EXPECT_EQ(e.message(), c.message) << c.what;
      }
    }
  }
}

TEST(QuestionMediaViewerFeedTest, TheGalleryHoldsEachAnswersMediaInOrderKeyedByAnswerAndPlace) {
  const auto at = [](qint64 id, const char* kind, bool deleted = false) {
    return QuestionAttachment{.mediaUploadId = id, .kind = QString::fromLatin1(kind), .deleted = deleted};
  };
  MyQuestion question;
  question.answers = {
      QuestionAnswer{.id = 1,
                     .attachments = {at(10, "CHAT_IMAGE"), at(11, "CHAT_VIDEO"), at(12, "CHAT_FILE")}},
      QuestionAnswer{.id = 2, .attachments = {at(20, "CHAT_IMAGE", true), at(21, "CHAT_IMAGE")}},
  };
  const MediaViewerFeedSnapshot s =
      QuestionMediaViewerFeed::snapshotOf(question, QuestionMediaProxy(u"https://api.example.com"_s));
  ASSERT_EQ(s.items.size(), 3);
  EXPECT_EQ(s.items.at(0).kind, MediaItemKind::image);
  EXPECT_EQ(s.items.at(1).kind, MediaItemKind::video);
  EXPECT_EQ(s.items.at(1).messageId, 1);
  EXPECT_EQ(s.items.at(1).mediaIndex, 1);
  EXPECT_EQ(s.items.at(2).messageId, 2);
  EXPECT_EQ(s.items.at(2).mediaIndex, 0) << "the deleted image takes no place";
  EXPECT_EQ(s.items.at(2).url, u"https://api.example.com/api/v1/media/question/21/original"_s);
  EXPECT_EQ(s.items.at(2).cacheKey, u"media:21:full"_s);
  EXPECT_FALSE(s.hasMore);
}

// The attach sheet and the system dialogs, answered by the test.
class AnsweringDialogs final : public ChatComposeDialogs {
 public:
  std::optional<AttachResult> sheet;
  QStringList images;
  std::optional<QString> file;
  QList<AttachSheetMode> modes;

  QCoro::Task<std::optional<AttachResult>> attachSheet(QWidget*, AttachSheetMode mode) override {
    modes.append(mode);
    co_return sheet;
  }
  QCoro::Task<std::optional<QString>> askCaption(QWidget*, QString, QList<CaptionItem>) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<QString>> pickFile(QWidget*) override { co_return file; }
  QCoro::Task<QStringList> pickImages(QWidget*) override { co_return images; }
};

TEST(AnswerPicksTest, AttachOpensTheAnswerSheetThenTheDialogItChoseAndKeepsToTheFreePlaces) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto write = [&](const char* name) {
    QFile f(folder.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bytes");
    return f.fileName();
  };
  const QString a = write("a.png");
  const QString b = write("b.jpg");
  const QString c = write("c.png");
  const QString doc = write("notes.pdf");
  struct Case {
    const char* what;
    std::optional<AttachResult> sheet;
    int freePlaces;
    QStringList names;
    int sheetsOpened;
  };
  const Case cases[] = {
      {"pictures, cut to the free places",
       AttachResult(AttachSystemGalleryResult{}),
       2,
       {u"image"_s, u"image"_s},
       1},
      {"a file", AttachResult(AttachFilePickResult{}), 5, {u"file notes.pdf"_s}, 1},
      {"the sheet dismissed", std::nullopt, 5, {}, 1},
      {"no free place: no sheet", AttachResult(AttachFilePickResult{}), 0, {}, 0},
  };
  foundation::FakeClock clock;
  QWidget context;
  for (const Case& k : cases) {
    auto dialogs = std::make_shared<AnsweringDialogs>();
    dialogs->sheet = k.sheet;
    dialogs->images = {a, b, c};
    dialogs->file = doc;
    const QList<AnswerPick> picks = foundation::testing::runTask(
        clock, answerPicksThrough(dialogs)(QPointer<QWidget>(&context), k.freePlaces));
    QStringList names;
    for (const AnswerPick& p : picks) {
      const QString kind = p.kind == AnswerAttachmentKind::image   ? u"image"_s
                           : p.kind == AnswerAttachmentKind::video ? u"video"_s
                                                                   : u"file"_s;
      names << (p.name ? kind + u' ' + *p.name : kind);
    }
    EXPECT_EQ(names, k.names) << k.what;
    EXPECT_EQ(dialogs->modes.size(), k.sheetsOpened) << k.what;
    for (AttachSheetMode mode : dialogs->modes) EXPECT_EQ(mode, AttachSheetMode::answerQuestion) << k.what;
  }
}

TEST(AnswerUploadTest, APhotoIsUploadedAsTheCompressorPreparedItAtTheChatsBound) {
  auto clock = std::make_shared<foundation::FakeClock>();
  auto transfer = std::make_shared<testing::FakeS3Uploader>();
  auto repository = std::make_shared<testing::FakeUploadRepository>();  // one slot for each upload, at once
  repository->nextId = 900;
  QList<int> edges;
  // In step, as the real compressor answers from its workers.
  const UploadImageCompressor compressor{
      .bytes = [&edges](QByteArray bytes, int maxEdge) -> QCoro::Task<QByteArray> {
        edges.append(maxEdge);
        co_return compressUploadImage(bytes, maxEdge);
      },
      .file = {},
  };
  foundation::BaseOptions base;
  base.baseUrl = u"https://api.example.com"_s;
  foundation::ProviderContainer container(std::vector<foundation::Override>{
      apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(
          base, std::make_shared<foundation::FakeHttpTransport>(*clock))),
      uploadControllerProvider.overrideWithValue(
          std::make_shared<UploadController>(repository, transfer, clock)),
      uploadImageCompressorProvider.overrideWithValue(compressor),
  });
  const AnswerQuestionServices services = answerQuestionServices(container);
  QImage screenshot(3200, 1600, QImage::Format_RGB32);
  screenshot.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  screenshot.save(&buffer, "PNG");
  const AnswerPick pick{png, u"image/png"_s, AnswerAttachmentKind::image, std::nullopt, u"/tmp/shot.png"_s};

  EXPECT_EQ(foundation::testing::runTask(*clock, services.upload(pick, u"local-1"_s)), 900);
  EXPECT_EQ(edges, QList<int>{1600});
  ASSERT_EQ(transfer->transfers.size(), 1);
  EXPECT_EQ(transfer->transfers.first()->bytes, compressUploadImage(png, 1600));
  EXPECT_EQ(QImage::fromData(transfer->transfers.first()->bytes).size(), QSize(1600, 800));
  EXPECT_EQ(transfer->transfers.first()->contentType, u"image/png"_s);
}

}  // namespace questions_wiring_test
}  // namespace halvoren
