// The user's questions and one question: the "Ask a question" button under a short list, the empty view's
// words by session, where a row and the buttons lead, the detail's failures (not found without retry), and
// what an answer's media load and where they open the gallery.
#include "app/features/questions/presentation/my_questions/my_questions_screen.h"
#include "app/features/questions/presentation/my_questions/question_answer_attachments.h"
#include "app/features/questions/presentation/my_questions/question_detail_screen.h"
#include "app/features/questions/presentation/my_questions/question_media.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/config/config_providers.h"
#include "app/core/navigation/app_router.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/testing/list_rows_testing.h"
#include "app/features/questions/application/question_providers.h"
#include "app/features/questions/domain/ask_question_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/reactive/stream.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace my_questions_screens_test {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

const QString kSlug = u"grace"_s;

Json question(qint64 id) {
  return {{"id", id},
          {"questionText", "Why?"},
          {"status", "OPEN"},
          {"createdAt", "2030-06-15T09:00:00Z"},
          {"workspaceId", 1},
          {"workspaceSlug", "grace"},
          {"answers", Json::array()}};
}

QuestionAttachment media(qint64 id, const char* kind, bool deleted = false) {
  return QuestionAttachment{.mediaUploadId = id, .kind = QString::fromLatin1(kind), .deleted = deleted};
}

// Fails the detail with `reason`, or gives the question of `detail`.
std::optional<AskQuestionErrorReason> detailFailure;
MyQuestion detail;
QCoro::Task<MyQuestion> loadDetail(foundation::Ref, qint64) {
  if (detailFailure) throw AskQuestionException(*detailFailure, std::nullopt);
  co_return MyQuestion(detail);
}

class MyQuestionsScreensTest : public ::testing::Test {
 protected:
  MyQuestionsScreensTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~MyQuestionsScreensTest() override {
    delete window_;
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
    detailFailure.reset();
  }
  // The list's pages, one per request in turn (the last one again after them); every page but the last says
  // more follow.
  void start(AuthState session, Json items) { startPaged(std::move(session), {std::move(items)}); }
  void startPaged(AuthState session, std::vector<Json> pages) {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock_);
    listRequests_ = 0;
    transport_->setResponder([this, pages](const foundation::TransportRequest& request) {
      if (request.url.path() == u"/api/v1/users/me/questions"_s) ++listRequests_;
      const size_t n = std::min(size_t(std::max(listRequests_, 1) - 1), pages.size() - 1);
      const bool more = n + 1 < pages.size();
      return FakeReply::json(
          200, {{"success", true},
                {"data", pages[n]},
                {"error", nullptr},
                {"pagination", {{"hasMore", more}, {"cursor", more ? Json("c") : Json(nullptr)}}},
                {"meta", {{"requestId", "r"}}}});
    });
    std::vector<foundation::Route> routes;
    for (const char* p : {"/c/:slug/questions", "/c/:slug/questions/ask", "/c/:slug/questions/:questionId"})
      routes.push_back(foundation::Route::screen(QString::fromLatin1(p),
                                                 [](const foundation::RouteState&) { return new QWidget; }));
    router_ = std::make_shared<foundation::Router>(
        foundation::Router::Options{routes, {}, u"/c/grace/questions"_s});
    const bool signedIn = session.kind() != AuthState::Kind::Unauthenticated;
    auto stream = channel_.stream();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        initialAuthStateProvider.overrideWithValue(session),
        currentUserIdProvider.overrideWithValue(signedIn ? std::optional<qint64>(5) : std::nullopt),
        userChannelPublicationsProvider.overrideWith([stream](foundation::Ref&) { return stream; }),
        myQuestionDetailProvider.overrideWith(loadDetail),
        appRouterProvider.overrideWithValue(router_),
        questionMediaProxyProvider.overrideWithValue(QuestionMediaProxy(u"https://api.example.com"_s)),
        questionMediaOpenerProvider.overrideWithValue(QuestionMediaOpener{
            .openGallery = [this](QPointer<QWidget>,
                                  QuestionMediaTarget t) { opened_.append(t.galleryIndex); }}),
    });
    window_ = new QWidget;
    window_->resize(480, 900);
    window_->show();
  }
  void place(QWidget* screen) {
    screen->setParent(window_);
    screen->resize(window_->size());
    screen->show();
    settle();
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      clock_->advance(std::chrono::milliseconds(1));
      foundation::testing::settleUi();
    }
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findShownKey<W>(*window_, key);
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  std::shared_ptr<foundation::Router> router_;
  foundation::StreamController<foundation::CentrifugoPublication> channel_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  QList<int> opened_;
  QWidget* window_ = nullptr;
  int listRequests_ = 0;
};

TEST_F(MyQuestionsScreensTest, TheAskButtonUnderTheListShowsOnlyForOneOrTwoQuestions) {
  for (int count : {1, 2, 3}) {
    Json items = Json::array();
    for (int i = 1; i <= count; ++i) items.push_back(question(i));
    start(AuthState::authenticated(u"5"_s), items);
    place(new MyQuestionsScreen(*container_, kSlug, std::nullopt));
    EXPECT_TRUE(halvoren::testing::shownListRow(*window_, u"my-questions-list"_s,
                                                u"my-question-card-%1"_s.arg(count)))
        << count;
    EXPECT_EQ(find(u"my-questions-ask-cta"_s) != nullptr, count < 3) << count;
    delete window_;
    window_ = nullptr;
    container_.reset();
  }
}

TEST_F(MyQuestionsScreensTest, ARowOpensItsQuestionAndTheTopBarAsksWithTheListsTopic) {
  start(AuthState::authenticated(u"5"_s), Json::array({question(8)}));
  place(new MyQuestionsScreen(*container_, kSlug, 3));
  halvoren::testing::clickListRow(*window_, u"my-questions-list"_s, u"my-question-card-8"_s);
  settle();
  EXPECT_EQ(router_->location(), u"/c/grace/questions/8"_s);
  find<TapTarget>(u"my-questions-toolbar-ask"_s)->tap();
  settle();
  EXPECT_EQ(router_->location(), u"/c/grace/questions/ask?topic=3"_s);
}

TEST_F(MyQuestionsScreensTest, ScrollingToTheEndOfTheListLoadsTheNextPageOnce) {
  const auto page = [](int first) {
    Json items = Json::array();
    for (int i = first; i < first + 20; ++i) items.push_back(question(i));
    return items;
  };
  startPaged(AuthState::authenticated(u"5"_s), {page(1), page(21)});
  place(new MyQuestionsScreen(*container_, kSlug, std::nullopt));
  ASSERT_TRUE(halvoren::testing::shownListRow(*window_, u"my-questions-list"_s, u"my-question-card-1"_s));
  settle();
  EXPECT_EQ(listRequests_, 1) << "the first page reaches below the window";
  halvoren::testing::scrollListToEnd(*window_, u"my-questions-list"_s);
  settle();
  EXPECT_EQ(listRequests_, 2);
  EXPECT_TRUE(halvoren::testing::shownListRow(*window_, u"my-questions-list"_s, u"my-question-card-40"_s))
      << "the next page joins the list";
  halvoren::testing::scrollListToEnd(*window_, u"my-questions-list"_s);
  settle();
  EXPECT_EQ(listRequests_, 2) << "after the last page";
}

TEST_F(MyQuestionsScreensTest, TheEmptyViewAsksASignedOutUserToSignIn) {
  start(AuthState::unauthenticated(), Json::array());
  place(new MyQuestionsScreen(*container_, kSlug, std::nullopt));
  ASSERT_TRUE(find(u"my-questions-empty-title"_s));
  EXPECT_TRUE(find(u"my-questions-empty-ask-cta"_s));
  EXPECT_FALSE(find(u"my-questions-load-error"_s));
}

TEST_F(MyQuestionsScreensTest, AQuestionTheServerDoesNotKnowOffersNoRetry) {
  const std::pair<AskQuestionErrorReason, bool> cases[] = {{AskQuestionErrorReason::notFound, false},
                                                           {AskQuestionErrorReason::unknown, true}};
  for (const auto& [reason, retry] : cases) {
    start(AuthState::authenticated(u"5"_s), Json::array());
    detailFailure = reason;
    place(new QuestionDetailScreen(*container_, kSlug, 8));
    EXPECT_TRUE(find(u"question-detail-error"_s)) << int(reason);
    EXPECT_EQ(find(u"question-detail-retry"_s) != nullptr, retry) << int(reason);
    delete window_;
    window_ = nullptr;
    container_.reset();
  }
}

TEST_F(MyQuestionsScreensTest, AnUnansweredQuestionShowsTheWaitingCard) {
  start(AuthState::authenticated(u"5"_s), Json::array());
  detail = MyQuestion{.id = 8, .questionText = u"Why?"_s, .status = u"OPEN"_s, .workspaceName = u"Grace"_s};
  place(new QuestionDetailScreen(*container_, kSlug, 8));
  EXPECT_TRUE(find(u"question-detail-text"_s));
  EXPECT_TRUE(find(u"question-detail-no-answers"_s));
}

TEST(QuestionGridImagesTest, OneImageLoadsLargeAndSeveralLoadSmall) {
  QuestionAnswer one{.id = 1, .attachments = {media(10, "CHAT_IMAGE")}};
  const QList<QuestionGridImage> single =
      questionGridImages(one, QuestionMediaProxy(u"https://api.example.com"_s));
  ASSERT_EQ(single.size(), 1);
  EXPECT_EQ(single.first().url, u"https://api.example.com/api/v1/media/question/10/thumb-1280"_s);
  EXPECT_EQ(single.first().cacheKey, u"media:10:preview"_s);
  QuestionAnswer two{.id = 1, .attachments = {media(10, "CHAT_IMAGE"), media(11, "CHAT_IMAGE")}};
  const QList<QuestionGridImage> grid =
      questionGridImages(two, QuestionMediaProxy(u"https://api.example.com/"_s));
  ASSERT_EQ(grid.size(), 2);
  EXPECT_EQ(grid.at(1).url, u"https://api.example.com/api/v1/media/question/11/thumb-240"_s);
  EXPECT_EQ(grid.at(1).cacheKey, u"media:11:grid"_s);
}

TEST(QuestionGridImagesTest, GalleryIndexesCountVideosAndSkipDeletedMedia) {
  QuestionAnswer answer{.id = 1,
                        .attachments = {media(10, "CHAT_IMAGE"), media(11, "CHAT_IMAGE", true),
                                        media(12, "CHAT_VIDEO"), media(13, "CHAT_IMAGE")}};
  const QList<QuestionGridImage> grid = questionGridImages(answer, QuestionMediaProxy(u"https://x"_s));
  ASSERT_EQ(grid.size(), 2);
  EXPECT_EQ(grid.at(0).mediaUploadId, 10);
  EXPECT_EQ(grid.at(0).galleryIndex, 0);
  EXPECT_EQ(grid.at(1).mediaUploadId, 13);
  EXPECT_EQ(grid.at(1).galleryIndex, 2);
}

TEST_F(MyQuestionsScreensTest, TappingMediaOpensTheGalleryAtItsPlaceAndADeletedImageIsARow) {
  start(AuthState::authenticated(u"5"_s), Json::array());
  QuestionAnswer answer{.id = 1,
                        .attachments = {media(10, "CHAT_IMAGE"), media(12, "CHAT_VIDEO"),
                                        media(13, "CHAT_IMAGE"), media(14, "CHAT_IMAGE", true)}};
  place(new QuestionAnswerAttachments(*container_, kSlug, 8, answer));
  ASSERT_TRUE(find(u"question-answer-media-grid"_s));
  find<TapTarget>(u"question-answer-grid-item-1"_s)->tap();
  find<TapTarget>(u"question-attachment-12-video"_s)->tap();
  EXPECT_EQ(opened_, (QList<int>{2, 1}));
  EXPECT_TRUE(find(u"question-attachment-14-deleted"_s));
}

TEST(QuestionAttachmentFileNameTest, TheExtensionComesFromAShortSubtype) {
  const std::pair<std::optional<QString>, QString> cases[] = {
      {u"application/pdf"_s, u"file-7.pdf"_s},
      {std::nullopt, u"file-7"_s},
      {u"application/msword-template"_s, u"file-7"_s},
      {u"application/x-zip"_s, u"file-7.zip"_s},
  };
  for (const auto& [type, name] : cases) {
    QuestionAttachment a{.mediaUploadId = 7, .kind = u"CHAT_FILE"_s, .contentType = type};
    EXPECT_EQ(questionAttachmentFileName(a), name) << type.value_or(u"none"_s).toStdString();
  }
}

}  // namespace my_questions_screens_test
}  // namespace halvoren
