// The user's questions to one church over a scripted server: only this church's questions stay, pages append
// with their cursor, a failed refresh or page keeps the shown list, unauthorized or signed out is the empty
// list, and a "question.answered" publication on the user's channel reads the list again.
#include "app/features/questions/application/my_questions_controller.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/realtime/realtime_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/reactive/stream.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

#include <deque>

namespace halvoren {
namespace my_questions_controller_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

const QString kSlug = u"grace"_s;

Json envelope(Json data, Json pagination = nullptr) {
  Json out = {
      {"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
  if (!pagination.is_null()) out["pagination"] = std::move(pagination);
  return out;
}

Json question(qint64 id, const char* slug) {
  Json q = {{"id", id},         {"questionText", "Why?"},
            {"status", "OPEN"}, {"createdAt", "2030-06-15T09:00:00Z"},
            {"workspaceId", 1}, {"answers", Json::array()}};
  if (slug) q["workspaceSlug"] = slug;
  return q;
}

FakeReply page(Json items, bool hasMore, const char* cursor = nullptr) {
  Json pagination = {{"hasMore", hasMore}};
  pagination["cursor"] = cursor ? Json(cursor) : Json(nullptr);
  return FakeReply::json(200, envelope(std::move(items), std::move(pagination)));
}

FakeReply failure(int status, const char* code) {
  return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", {{"code", code}}}});
}

class MyQuestionsControllerTest : public ::testing::Test {
 protected:
  void start(std::optional<qint64> userId = 5) {
    clock_ = std::make_shared<foundation::FakeClock>(foundation::DateTime::utc(2030, 6, 15, 9));
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock_);
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      if (r.method != "GET" || r.url.path() != u"/api/v1/users/me/questions"_s)
        return FakeReply::json(404, {{"success", false}});
      cursors_.append(QUrlQuery(r.url).queryItemValue(u"cursor"_s));
      if (replies_.empty()) return page(Json::array(), false);
      FakeReply next = replies_.front();
      if (replies_.size() > 1) replies_.pop_front();
      return next;
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto stream = channel_.stream();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        currentUserIdProvider.overrideWithValue(userId),
        userChannelPublicationsProvider.overrideWith([stream](foundation::Ref&) { return stream; }),
    });
    watching_ = container_->listen(
        myQuestionsControllerProvider(kSlug), [](const auto&, const auto&) {}, true);
    settle();
  }
  void TearDown() override {
    watching_ = {};
    container_.reset();
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      clock_->advance(1ms);
      foundation::testing::settleUi();
    }
  }
  foundation::AsyncValue<MyQuestionsState> value() const {
    return container_->read(myQuestionsControllerProvider(kSlug));
  }
  QList<qint64> ids() const {
    QList<qint64> out;
    const foundation::AsyncValue<MyQuestionsState> held = value();
    if (const MyQuestionsState* s = held.valueOrNull())
      for (const MyQuestion& q : s->items) out.append(q.id);
    return out;
  }
  std::shared_ptr<MyQuestionsController> controller() const {
    return container_->read(myQuestionsControllerProvider(kSlug).notifier());
  }
  void run(QCoro::Task<> task) { foundation::testing::runTask(*clock_, std::move(task)); }
  void publish(Json data) { channel_.add(foundation::CentrifugoPublication::of(std::move(data))); }

  std::shared_ptr<foundation::FakeClock> clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  std::deque<FakeReply> replies_;
  QStringList cursors_;
  foundation::StreamController<foundation::CentrifugoPublication> channel_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription watching_;
};

TEST_F(MyQuestionsControllerTest, KeepsOnlyThisChurchsQuestionsAndAppendsPagesWithTheirCursor) {
  replies_ = {page({question(1, "grace"), question(2, "other"), question(3, nullptr)}, true, "c1"),
              page({question(4, "other")}, true, "c2"), page({question(5, "grace")}, false)};
  start();
  EXPECT_EQ(ids(), (QList<qint64>{1}));
  run(controller()->loadMore());
  EXPECT_EQ(ids(), (QList<qint64>{1, 5})) << "a page without this church's questions is followed by the next";
  EXPECT_FALSE(value().valueOrNull()->hasMore);
  EXPECT_FALSE(value().valueOrNull()->loadingMore);
  EXPECT_EQ(cursors_, (QStringList{u""_s, u"c1"_s, u"c2"_s}));
  run(controller()->loadMore());
  EXPECT_EQ(cursors_.size(), 3) << "no page after the last";
}

TEST_F(MyQuestionsControllerTest, AFirstPageWithoutThisChurchIsEmptyWhateverHasMoreSays) {
  replies_ = {page({question(2, "other")}, true, "c1")};
  start();
  ASSERT_TRUE(value().valueOrNull());
  EXPECT_TRUE(value().valueOrNull()->items.isEmpty());
}

TEST_F(MyQuestionsControllerTest, SignedOutOrUnauthorizedIsTheEmptyListAndOtherFailuresAreErrors) {
  start(std::nullopt);
  ASSERT_TRUE(value().valueOrNull());
  EXPECT_TRUE(cursors_.isEmpty()) << "signed out asks nothing";
  replies_ = {failure(401, "AUTH.UNAUTHORIZED")};
  start();
  ASSERT_TRUE(value().valueOrNull());
  EXPECT_TRUE(value().valueOrNull()->items.isEmpty());
  replies_ = {failure(500, "INTERNAL")};
  start();
  EXPECT_TRUE(value().hasError());
  EXPECT_FALSE(value().valueOrNull());
}

TEST_F(MyQuestionsControllerTest, FailedRefreshAndPageKeepTheShownList) {
  replies_ = {page({question(1, "grace")}, true, "c1"), failure(500, "INTERNAL")};
  start();
  run(controller()->refresh());
  EXPECT_EQ(ids(), (QList<qint64>{1}));
  EXPECT_FALSE(value().hasError());
  run(controller()->loadMore());
  EXPECT_EQ(ids(), (QList<qint64>{1}));
  EXPECT_FALSE(value().valueOrNull()->loadingMore);
  EXPECT_TRUE(value().valueOrNull()->loadMoreFailed) << "the list shows its retry row";
  replies_ = {page({question(2, "grace")}, false)};
  run(controller()->loadMore());
  EXPECT_EQ(ids(), (QList<qint64>{1, 2})) << "the retry asks the same page again";
  EXPECT_EQ(cursors_.last(), u"c1"_s);
  EXPECT_FALSE(value().valueOrNull()->loadMoreFailed);
}

// Pages of other churches only, then a failure: the retry goes on from the last page that came.
TEST_F(MyQuestionsControllerTest, AFailureAfterPagesOfOtherChurchesRetriesFromTheLastOneThatCame) {
  replies_ = {page({question(1, "grace")}, true, "c1"), page({question(2, "other")}, true, "c2"),
              failure(500, "INTERNAL")};
  start();
  run(controller()->loadMore());
  EXPECT_EQ(ids(), (QList<qint64>{1}));
  EXPECT_TRUE(value().valueOrNull()->loadMoreFailed);
  replies_ = {page({question(3, "grace")}, false)};
  run(controller()->loadMore());
  EXPECT_EQ(ids(), (QList<qint64>{1, 3}));
  EXPECT_EQ(cursors_, (QStringList{u""_s, u"c1"_s, u"c2"_s, u"c2"_s}));
}

// A page asked before a refresh lands after it: the refreshed list stays as the refresh brought it.
TEST_F(MyQuestionsControllerTest, APageAskedBeforeARefreshIsDroppedWhenItLandsAfterIt) {
  replies_ = {page({question(1, "grace")}, true, "c1"),
              page({question(2, "grace")}, true, "c2").withResponseDelay(5s),
              page({question(7, "grace"), question(1, "grace")}, true, "r1")};
  start();
  foundation::spawn(controller()->loadMore(), u"[Test]"_s);
  settle();
  ASSERT_TRUE(value().valueOrNull()->loadingMore) << "the page is held";
  run(controller()->refresh());
  EXPECT_EQ(ids(), (QList<qint64>{7, 1}));
  clock_->advance(5s);
  settle();
  EXPECT_EQ(ids(), (QList<qint64>{7, 1})) << "the late page does not overwrite the refresh";
  EXPECT_EQ(value().valueOrNull()->nextCursor, u"r1"_s);
  EXPECT_FALSE(value().valueOrNull()->loadingMore);
}

TEST_F(MyQuestionsControllerTest, ARefreshOverAnErrorReplacesIt) {
  replies_ = {failure(500, "INTERNAL")};
  start();
  ASSERT_TRUE(value().hasError());
  replies_ = {page({question(1, "grace")}, false)};
  run(controller()->refresh());
  EXPECT_EQ(ids(), (QList<qint64>{1}));
}

TEST_F(MyQuestionsControllerTest, OnlyAQuestionAnsweredPublicationRefreshes) {
  replies_ = {page({question(1, "grace")}, false)};
  start();
  ASSERT_EQ(cursors_.size(), 1);
  const std::vector<std::pair<const char*, Json>> ignored = {
      {"another event", {{"event", "group.updated"}}},
      {"event not text", {{"event", 7}}},
      {"not an object", Json::array({"question.answered"})},
  };
  for (const auto& [name, data] : ignored) {
    publish(data);
    settle();
    EXPECT_EQ(cursors_.size(), 1) << name;
  }
  replies_ = {page({question(1, "grace"), question(9, "grace")}, false)};
  publish({{"event", "question.answered"}, {"questionId", 9}});
  settle();
  EXPECT_EQ(cursors_.size(), 2);
  EXPECT_EQ(ids(), (QList<qint64>{1, 9}));
}

TEST_F(MyQuestionsControllerTest, ARebuiltListListensAgain) {
  replies_ = {page({question(1, "grace")}, false)};
  start();
  container_->invalidate(myQuestionsControllerProvider(kSlug));
  settle();
  ASSERT_EQ(cursors_.size(), 2);
  publish({{"event", "question.answered"}});
  settle();
  EXPECT_EQ(cursors_.size(), 3) << "one refresh: the old build's listener is gone";
}

TEST(IsQuestionAnsweredTest, ReadsTheEventOfTheBytes) {
  EXPECT_TRUE(isQuestionAnswered(QByteArray(R"({"event":"question.answered"})")));
  EXPECT_FALSE(isQuestionAnswered(QByteArray(R"({"event":"question.asked"})")));
  EXPECT_FALSE(isQuestionAnswered(QByteArray("not json")));
  EXPECT_FALSE(isQuestionAnswered(QByteArray("\xff\xfe")));
}

}  // namespace my_questions_controller_test
}  // namespace halvoren
