// The idea form's screen: the similar-card lookup 400 ms after the last change of a title of three or more
// characters on the fake clock (shorter titles empty the list and ask nothing, a reply for an older title is
// dropped), votes from the similar block, the media picker's limits, the attachment tiles (one per
// attachment through keys and progress, each photo decoded once) and the bytes a picked photo is uploaded as.
#include "app/features/ideas/presentation/submit/submit_idea_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/storage/media_cache/local_image_decoder.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/uploads/s3_uploader_testing.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_image_compression.h"
#include "app/core/uploads/upload_image_compressor.h"
#include "app/core/uploads/upload_providers.h"
#include "app/core/uploads/upload_repository_testing.h"
#include "app/features/ideas/application/submit_idea_controller.h"
#include "app/features/ideas/data/idea_repository.h"
#include "app/features/ideas/presentation/submit/idea_media_picker.h"
#include "app/features/ideas/presentation/widgets/vote_pill.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"
#include "halvoren_api/api/idea_api.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace submit_idea_screen_test {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json envelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

Json card(qint64 id, const char* status, qint64 votes, bool voted) {
  return {{"id", id},
          {"type", "IDEA"},
          {"title", "Dark mode"},
          {"description", "d"},
          {"status", status},
          {"voteCount", votes},
          {"votedByMe", voted},
          {"isMine", false},
          {"fixedInVersion", nullptr},
          {"attachments", Json::array()},
          {"publishedAt", "2030-06-01T09:00:00Z"}};
}

// Each transfer keeps its bytes and its progress report and ends when the test says so.
std::shared_ptr<testing::FakeS3Uploader> heldStorage() {
  auto storage = std::make_shared<testing::FakeS3Uploader>();
  storage->held = true;
  return storage;
}

// Unless opened (its refusal cleared), no slot is: every upload fails at once.
std::shared_ptr<testing::FakeUploadRepository> closedSlots() {
  auto repository = std::make_shared<testing::FakeUploadRepository>();
  repository->nextId = 601;
  repository->refusal = std::make_exception_ptr(std::runtime_error("no slots"));
  return repository;
}

// Counts the thumbnails asked for and keeps each one's answer for the test to give, as the real decoder
// would: only while the asking widget still exists.
struct CountingDecoder {
  struct Asked {
    QPointer<QObject> context;
    QString path;
    QSize box;
    std::function<void(QImage)> done;
  };
  QList<std::shared_ptr<Asked>> asked;
  LocalImageDecoder port() {
    return [this](QObject* context, QString path, QSize box, std::function<void(QImage)> done) {
      asked.append(std::make_shared<Asked>(Asked{context, std::move(path), box, std::move(done)}));
    };
  }
  void answer(int i, const QImage& image) {
    if (asked.at(i)->context) asked.at(i)->done(image);
  }
};

// Prepares in step, as the real one would on a worker, and notes each call.
struct RecordingCompressor {
  QStringList files;
  QList<int> edges;
  UploadImageCompressor port() {
    return UploadImageCompressor{
        .bytes = [this](QByteArray bytes, int maxEdge) -> QCoro::Task<QByteArray> {
          edges.append(maxEdge);
          co_return compressUploadImage(bytes, maxEdge);
        },
        .file = [this](QString path, int maxEdge) -> QCoro::Task<std::optional<QByteArray>> {
          files.append(path);
          edges.append(maxEdge);
          co_return compressUploadImageFile(path, maxEdge);
        },
    };
  }
};

// Files the fake picker hands out.
QStringList pickedPhotos;

QCoro::Task<QStringList> pickPhotos() { co_return QStringList(pickedPhotos); }
QCoro::Task<std::optional<QString>> pickNoVideo() { co_return std::nullopt; }

class SubmitIdeaScreenTest : public ::testing::Test {
 protected:
  SubmitIdeaScreenTest() {
    setApplicationTheme(HalvorenTheme::light());
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      const QString path = r.url.path();
      if (path == u"/api/v1/ideas/board/similar"_s) {
        queries_.append(QUrlQuery(r.url).queryItemValue(u"query"_s));
        FakeReply reply = FakeReply::json(200, envelope(similar_));
        return std::move(reply).withResponseDelay(similarDelay_);
      }
      if (path.endsWith(u"/vote"_s)) {
        votes_.append(QString::fromLatin1(r.method) + u' ' + path);
        if (voteRefused_)
          return FakeReply::json(409, {{"success", false}, {"error", {{"code", "IDEA.VOTING_CLOSED"}}}});
        return FakeReply::json(200, envelope({{"voteCount", 8}, {"votedByMe", true}}));
      }
      return FakeReply::json(404, {{"success", false}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        // Sending never reads the local table.
        ideaRepositoryProvider.overrideWithValue(std::make_shared<IdeaRepository>(
            std::make_shared<api::IdeaApi>(std::make_shared<foundation::HttpClient>(base, transport_)),
            nullptr, clock_)),
        uploadControllerProvider.overrideWithValue(
            std::make_shared<UploadController>(slots_, transfer_, clock_)),
        localImageDecoderProvider.overrideWithValue(decoder_.port()),
        uploadImageCompressorProvider.overrideWithValue(compressor_.port()),
        ideaMediaPickerProvider.overrideWithValue(
            IdeaMediaPicker{.pickImages = &pickPhotos, .pickVideo = &pickNoVideo}),
    });
    window_ = new QWidget;
    window_->resize(480, 900);
    screen_ = new SubmitIdeaScreen(
        *container_, [this] { ++closed_; }, window_);
    screen_->resize(window_->size());
    window_->show();
    foundation::testing::settleUi();
  }
  ~SubmitIdeaScreenTest() override {
    // Transfers still held end first, so that no upload is left waiting.
    const auto over = std::make_exception_ptr(std::runtime_error("test over"));
    for (const auto& held : transfer_->transfers) held->done.tryCompleteError(over);
    foundation::testing::settleUi();
    delete window_;
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
    pickedPhotos.clear();
  }
  void advance(foundation::Duration d) {
    clock_->advance(d);
    foundation::testing::settleUi();
  }
  void title(const QString& text) {
    screen_->title().setText(text);
    foundation::testing::settleUi();
  }
  std::shared_ptr<SubmitIdeaController> form() const {
    return container_->read(submitIdeaControllerProvider.notifier());
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findShownKey<W>(*window_, key);
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::shared_ptr<testing::FakeUploadRepository> slots_ = closedSlots();
  std::shared_ptr<testing::FakeS3Uploader> transfer_ = heldStorage();
  CountingDecoder decoder_;
  RecordingCompressor compressor_;
  Json similar_ = Json::array({card(5, "open", 7, false)});
  foundation::Duration similarDelay_{0};
  bool voteRefused_ = false;
  QStringList queries_;
  QStringList votes_;
  int closed_ = 0;
  std::unique_ptr<foundation::ProviderContainer> container_;
  QWidget* window_ = nullptr;
  SubmitIdeaScreen* screen_ = nullptr;
};

TEST_F(SubmitIdeaScreenTest, TheLookupAsksOnce400MsAfterTheLastKeyOfAThreeLetterTitle) {
  title(u"ab"_s);
  advance(1s);
  EXPECT_TRUE(queries_.isEmpty()) << "two letters ask nothing";
  title(u"abc"_s);
  advance(399ms);
  title(u"abcd"_s);
  advance(399ms);
  EXPECT_TRUE(queries_.isEmpty()) << "the fourth letter restarted the wait";
  advance(1ms);
  EXPECT_EQ(queries_, QStringList{u"abcd"_s});
  ASSERT_TRUE(find(u"idea-submit-similar-5"_s));
  title(u"ab"_s);
  EXPECT_FALSE(find(u"idea-submit-similar"_s)) << "a short title empties the list";
}

TEST_F(SubmitIdeaScreenTest, AReplyForAnOlderTitleIsDropped) {
  similarDelay_ = 1s;
  title(u"dark"_s);
  advance(400ms);
  ASSERT_EQ(queries_.size(), 1);
  title(u"dark mode"_s);
  advance(1s);
  EXPECT_TRUE(screen_->similar().isEmpty()) << "the reply for \"dark\" no longer matches";
  advance(1s);
  EXPECT_EQ(screen_->similar().size(), 1) << "the reply for the current title is taken";
}

TEST_F(SubmitIdeaScreenTest, AVoteFromTheBlockTakesTheServersCountAndAClosedCardIsInert) {
  similar_ = Json::array({card(5, "open", 7, false), card(6, "DONE", 3, false)});
  title(u"dark"_s);
  advance(400ms);
  ASSERT_EQ(screen_->similar().size(), 2);
  foundation::testing::runTask(*clock_, screen_->voteSimilar(6));
  EXPECT_TRUE(votes_.isEmpty()) << "voting is closed for a done card";
  foundation::testing::runTask(*clock_, screen_->voteSimilar(5));
  EXPECT_EQ(votes_, QStringList{u"PUT /api/v1/ideas/board/5/vote"_s});
  EXPECT_EQ(screen_->similar().first().voteCount, 8);
  EXPECT_TRUE(screen_->similar().first().votedByMe);
}

TEST_F(SubmitIdeaScreenTest, PickingMorePhotosThanFitAddsTheFirstAndSaysSo) {
  QTemporaryDir dir;
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int i = 0; i < 7; ++i) {
    const QString path = dir.filePath(u"p%1.png"_s.arg(i));
    image.save(path);
    pickedPhotos.append(path);
  }
  foundation::SharedFuture<void> picking(screen_->pickPhotos());
  for (int i = 0; i < 40 && !picking.isReady(); ++i) advance(1s);
  ASSERT_TRUE(picking.isReady());
  EXPECT_EQ(slots_->inits.size(), 5) << "the first five photos were uploaded";
  EXPECT_EQ(find(u"idea-submit-add-attachment"_s), nullptr) << "five attachments leave no add tile";
  const QList<AppToast*> toasts = window_->findChildren<AppToast*>();
  ASSERT_FALSE(toasts.isEmpty());
  EXPECT_EQ(toasts.last()->message(), u"You can add at most 5 attachments"_s);
}

QString savedImage(const QTemporaryDir& dir, const QString& name, QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  const QString path = dir.filePath(name);
  EXPECT_TRUE(image.save(path));
  return path;
}

TEST_F(SubmitIdeaScreenTest, EachPhotoKeepsOneTileThroughKeysAndProgressAndIsDecodedOnceAtTheTilesSize) {
  QTemporaryDir dir;
  slots_->refusal = nullptr;
  pickedPhotos = {savedImage(dir, u"a.png"_s, {64, 48}, Qt::red),
                  savedImage(dir, u"b.png"_s, {48, 64}, Qt::blue)};
  // Each photo is added once the one before it has been uploaded.
  foundation::SharedFuture<void> picking(screen_->pickPhotos());
  foundation::testing::settleUi();
  ASSERT_EQ(transfer_->transfers.size(), 1);
  const auto tileKey = [this](int i) {
    return u"idea-submit-attachment-"_s + form()->state().attachments.at(i).localId;
  };
  QWidget* first = find(tileKey(0));
  ASSERT_NE(first, nullptr);
  QWidget* add = find(u"idea-submit-add-attachment"_s);
  ASSERT_NE(add, nullptr);

  const QString typed = u"Dark theme"_s;
  for (int n = 1; n <= typed.size(); ++n) title(typed.left(n));
  for (qint64 sent : {25, 50, 75}) {
    transfer_->transfers.at(0)->progress(sent, 100);
    foundation::testing::settleUi();
  }
  EXPECT_DOUBLE_EQ(form()->state().attachments.at(0).progress, 0.75);
  EXPECT_EQ(find(tileKey(0)), first) << "keys and progress reports repaint the tile they concern";
  EXPECT_EQ(find(u"idea-submit-add-attachment"_s), add);
  ASSERT_EQ(decoder_.asked.size(), 1) << "typing and progress decode nothing again";

  transfer_->transfers.at(0)->done.complete();
  foundation::testing::settleUi();
  ASSERT_EQ(transfer_->transfers.size(), 2);
  EXPECT_EQ(find(tileKey(0)), first);
  EXPECT_NE(find(tileKey(1)), nullptr);
  ASSERT_EQ(decoder_.asked.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(decoder_.asked.at(i)->path, pickedPhotos.at(i));
    EXPECT_EQ(decoder_.asked.at(i)->box, QSize(168, 168)) << "twice the tile's side";
  }
  transfer_->transfers.at(1)->done.complete();
  foundation::testing::settleUi();
  ASSERT_TRUE(picking.isReady());
}

TEST_F(SubmitIdeaScreenTest, APickedPhotoIsUploadedAsTheCompressorPreparedItAtTheIdeaBound) {
  QTemporaryDir dir;
  slots_->refusal = nullptr;
  const QString wide = savedImage(dir, u"wide.png"_s, {2400, 1200}, Qt::darkGreen);
  pickedPhotos = {wide};
  foundation::SharedFuture<void> picking(screen_->pickPhotos());
  foundation::testing::settleUi();
  EXPECT_EQ(compressor_.files, QStringList{wide});
  EXPECT_EQ(compressor_.edges, QList<int>{2000});
  ASSERT_EQ(transfer_->transfers.size(), 1);
  QFile original(wide);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray expected = compressUploadImage(original.readAll(), 2000);
  EXPECT_EQ(transfer_->transfers.at(0)->bytes, expected);
  EXPECT_EQ(QImage::fromData(transfer_->transfers.at(0)->bytes).size(), QSize(2000, 1000));
  EXPECT_EQ(transfer_->transfers.at(0)->contentType, u"image/png"_s);
  transfer_->transfers.at(0)->done.complete();
  foundation::testing::settleUi();
  EXPECT_TRUE(picking.isReady());
}

TEST_F(SubmitIdeaScreenTest, APhotoRemovedWhileItsThumbnailDecodesLeavesTheLateThumbnailNowhereToLand) {
  QTemporaryDir dir;
  pickedPhotos = {savedImage(dir, u"a.png"_s, {40, 40}, Qt::red),
                  savedImage(dir, u"b.png"_s, {40, 40}, Qt::blue)};
  foundation::SharedFuture<void> picking(screen_->pickPhotos());
  foundation::testing::settleUi();
  ASSERT_TRUE(picking.isReady());
  ASSERT_EQ(decoder_.asked.size(), 2);
  const QString gone = form()->state().attachments.at(0).localId;
  const QString kept = form()->state().attachments.at(1).localId;
  QWidget* keptTile = find(u"idea-submit-attachment-"_s + kept);
  foundation::testing::clickKey(*window_, u"idea-submit-attachment-remove-"_s + gone);
  foundation::testing::settleUi();
  EXPECT_EQ(find(u"idea-submit-attachment-"_s + gone), nullptr);
  EXPECT_EQ(find(u"idea-submit-attachment-"_s + kept), keptTile);
  EXPECT_TRUE(decoder_.asked.at(0)->context.isNull()) << "the decode was asked for the removed tile";
  decoder_.answer(0, QImage(4, 4, QImage::Format_RGB32));
  decoder_.answer(1, QImage(4, 4, QImage::Format_RGB32));
  foundation::testing::settleUi();

  delete window_;
  window_ = nullptr;
  EXPECT_TRUE(decoder_.asked.at(1)->context.isNull()) << "nor does a closed form keep a tile to land on";
}

}  // namespace submit_idea_screen_test
}  // namespace halvoren
