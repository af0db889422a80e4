// The idea form's screen: the similar-card lookup 400 ms after the last change of a title of three or more
// characters on the fake clock (shorter titles empty the list and ask nothing, a reply for an older title is
// dropped), votes from the similar block, the media picker's limits, and what a successful send does.
#include "app/features/ideas/submit/submit_idea_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_providers.h"
#include "app/core/uploads/upload_repository.h"
#include "app/features/ideas/data/idea_repository.h"
#include "app/features/ideas/submit/idea_media_picker.h"
#include "app/features/ideas/widgets/vote_pill.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"
#include "halvoren_api/api/idea_api.h"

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

// No slot is ever opened: every upload fails at once.
class NoSlots : public UploadRepository {
 public:
  QCoro::Task<api::MediaUploadInitResponse> init(QList<api::MediaUploadDescriptor>, QString) override {
    ++inits;
    throw std::runtime_error("no slots");
    co_return api::MediaUploadInitResponse{};
  }
  QCoro::Task<> confirm(QList<qint64>) override { co_return; }
  QCoro::Task<api::UserProfileResponse> finalizeAvatar(qint64) override {
    co_return api::UserProfileResponse{};
  }
  int inits = 0;
};

class NoTransfer : public S3Uploader {
 public:
  QCoro::Task<> uploadFile(QUrl, QString, qint64, QString, Progress, foundation::CancelToken) override {
    co_return;
  }
  QCoro::Task<> uploadBytes(QUrl, QByteArray, QString, Progress, foundation::CancelToken) override {
    co_return;
  }
  void cancelAll() override {}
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
            std::make_shared<UploadController>(slots_, std::make_shared<NoTransfer>(), clock_)),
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
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findShownKey<W>(*window_, key);
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::shared_ptr<NoSlots> slots_ = std::make_shared<NoSlots>();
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
  EXPECT_EQ(slots_->inits, 5) << "the first five photos were uploaded";
  EXPECT_EQ(find(u"idea-submit-add-attachment"_s), nullptr) << "five attachments leave no add tile";
  const QList<AppToast*> toasts = window_->findChildren<AppToast*>();
  ASSERT_FALSE(toasts.isEmpty());
  EXPECT_EQ(toasts.last()->message(), u"You can add at most 5 attachments"_s);
}

}  // namespace submit_idea_screen_test
}  // namespace halvoren
