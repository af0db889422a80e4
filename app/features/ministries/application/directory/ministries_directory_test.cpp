// The ministries directory: failures mapped by code then status (wrapped refusals read inside), the pages in
// one name order however the server interleaves them, the guards of loading more, and the state of a message
// to the leaders.
#include "app/features/ministries/application/directory/ministries_directory_controller.h"
#include "app/features/ministries/application/directory/ministry_leader_contact_controller.h"
#include "app/features/ministries/data/ministries_directory_repository.h"
#include "app/features/ministries/domain/ministries_directory_exception.h"

#include "app/core/api/api_providers.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

Json envelope(const Json& data, std::optional<const char*> cursor = std::nullopt, bool hasMore = false) {
  Json page{{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
  Json pagination{{"hasMore", hasMore}};
  if (cursor) pagination["cursor"] = *cursor;
  page["pagination"] = pagination;
  return page;
}

Json refusal(const char* code, const char* message = "refused") {
  Json error = Json::object();
  if (message) error["message"] = message;
  if (code) error["code"] = code;
  return {{"success", false}, {"data", nullptr}, {"error", error}, {"meta", {{"requestId", "r"}}}};
}

Json card(qint64 id, const char* name) {
  return {{"id", id},
          {"name", name},
          {"leaders", Json::array({{{"userId", 100 + id}, {"firstName", "Anna"}}})},
          {"viewerIsMember", false},
          {"viewerIsLeader", false}};
}

api::MinistryDirectoryCard cardOf(qint64 id, const char* name) {
  return api::MinistryDirectoryCard::fromJson(card(id, name));
}

QStringList namesOf(const QList<api::MinistryDirectoryCard>& cards) {
  QStringList names;
  for (const auto& c : cards) names << c.name;
  return names;
}

foundation::HttpResponse replyOf(int status, const Json& body) {
  foundation::HttpResponse response;
  response.statusCode = status;
  response.data = foundation::ResponseData(body);
  return response;
}

TEST(MinistriesDirectoryErrorMappingTest, CodesDecideBeforeTheStatus) {
  struct Case {
    const char* what;
    int status;
    const char* code;
    MinistriesDirectoryErrorReason reason;
  };
  const Case cases[] = {
      {"no workspace", 403, "USER.NO_WORKSPACE", MinistriesDirectoryErrorReason::noWorkspace},
      {"module off", 403, "MINISTRY.MODULE_DISABLED", MinistriesDirectoryErrorReason::moduleDisabled},
      {"not listed", 403, "MINISTRY.NOT_IN_DIRECTORY", MinistriesDirectoryErrorReason::notInDirectory},
      {"gone, even as a 400", 400, "MINISTRY.NOT_FOUND", MinistriesDirectoryErrorReason::notInDirectory},
      {"no leader", 409, "MINISTRY.NO_LEADER", MinistriesDirectoryErrorReason::noLeader},
      {"writes to own ministry", 400, "MINISTRY.SELF_LEADER", MinistriesDirectoryErrorReason::selfLeader},
      {"400 without code", 400, nullptr, MinistriesDirectoryErrorReason::messageTooShort},
      {"400 with another code", 400, "VALIDATION.FAILED", MinistriesDirectoryErrorReason::messageTooShort},
      {"404 without code", 404, nullptr, MinistriesDirectoryErrorReason::notInDirectory},
      {"a group's code is not ours", 409, "GROUP.SELF_LEADER", MinistriesDirectoryErrorReason::unknown},
      {"403 without a known code", 403, "MINISTRY.NOT_ADMIN", MinistriesDirectoryErrorReason::unknown},
      {"429 limit on messages", 429, nullptr, MinistriesDirectoryErrorReason::unknown},
      {"500", 500, "INTERNAL", MinistriesDirectoryErrorReason::unknown},
  };
  for (const Case& c : cases) {
    const foundation::HttpException plain(foundation::HttpErrorKind::badResponse, nullptr,
                                          replyOf(c.status, refusal(c.code, "server says")));
    const MinistriesDirectoryException e = mapMinistriesDirectoryHttpException(plain);
    EXPECT_EQ(e.reason(), c.reason) << c.what;
    EXPECT_EQ(e.message(), std::optional<QString>(u"server says"_s)) << c.what;
    EXPECT_TRUE(e.cause()) << c.what;
  }
}

TEST(MinistriesDirectoryErrorMappingTest, WrappedRefusalsAreReadInsideAndTheTextFormNamesTheReason) {
  // A 403 the interceptors wrap: the refusal inside decides; the wrapper's message stands in for a reply
  // without one.
  const foundation::HttpException inner(foundation::HttpErrorKind::badResponse, nullptr,
                                        replyOf(403, refusal("MINISTRY.MODULE_DISABLED", nullptr)));
  const foundation::HttpException denied(foundation::HttpErrorKind::badResponse, nullptr, std::nullopt,
                                         std::make_exception_ptr(PermissionDeniedException(
                                             u"MINISTRY.MODULE_DISABLED"_s, u"Ministries are off"_s, inner)));
  const MinistriesDirectoryException off = mapMinistriesDirectoryHttpException(denied);
  EXPECT_EQ(off.reason(), MinistriesDirectoryErrorReason::moduleDisabled);
  EXPECT_EQ(off.message(), std::optional<QString>(u"Ministries are off"_s));

  // A 429 the client gave up on keeps the server's words and is no reason of its own.
  const foundation::HttpException limited(
      foundation::HttpErrorKind::badResponse, nullptr,
      replyOf(429, refusal(nullptr, "Too many messages today")),
      std::make_exception_ptr(RateLimitException(std::nullopt, u"Too many messages today"_s, inner)));
  const MinistriesDirectoryException tooMany = mapMinistriesDirectoryHttpException(limited);
  EXPECT_EQ(tooMany.reason(), MinistriesDirectoryErrorReason::unknown);
  EXPECT_EQ(tooMany.message(), std::optional<QString>(u"Too many messages today"_s));

  const foundation::HttpException offline(foundation::HttpErrorKind::connectionError, nullptr, std::nullopt,
                                          nullptr, u"no route to host"_s);
  const MinistriesDirectoryException noReply = mapMinistriesDirectoryHttpException(offline);
  EXPECT_EQ(noReply.reason(), MinistriesDirectoryErrorReason::unknown);
  EXPECT_EQ(noReply.toString(),
            u"MinistriesDirectoryException(MinistriesDirectoryErrorReason.unknown, null)"_s)
      << "the transport's words never reach a screen";
  EXPECT_EQ(MinistriesDirectoryException(MinistriesDirectoryErrorReason::selfLeader, std::nullopt).toString(),
            u"MinistriesDirectoryException(MinistriesDirectoryErrorReason.selfLeader, null)"_s);
}

TEST(SortMinistryDirectoryCardsTest, LowerCasedNamesByCodeUnits) {
  const QList<api::MinistryDirectoryCard> cards = {cardOf(1, "Worship"), cardOf(2, "choir"),
                                                   cardOf(3, "Ёлка"),    cardOf(4, "Youth"),
                                                   cardOf(5, "Choir"),   cardOf(6, "Алтарь")};
  // "Ё" lower-cases to "ё" (U+0451), after every basic Cyrillic letter; equal names keep their order.
  EXPECT_EQ(namesOf(sortMinistryDirectoryCards(cards)),
            (QStringList{u"choir"_s, u"Choir"_s, u"Worship"_s, u"Youth"_s, u"Алтарь"_s, u"Ёлка"_s}));
}

class MinistriesDirectoryFixture : public ::testing::Test {
 protected:
  MinistriesDirectoryFixture() {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      requests_ << QString::fromLatin1(r.method) + u" "_s + r.url.path() +
                       (r.url.hasQuery() ? u"?"_s + r.url.query() : QString());
      bodies_ << r.body.value_or(QByteArray());
      if (!replies_.isEmpty()) return replies_.takeFirst();
      return FakeReply::json(404, refusal(nullptr));
    });
  }

  void open() {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_))});
  }
  void watchDirectory() {
    watch_ = container_->listen(
        ministriesDirectoryControllerProvider, [](const auto&, const auto&) {}, true);
    settle();
  }
  void settle() {
    foundation::testing::driveUntil(clock_, [] { return false; });
  }
  foundation::AsyncValue<MinistriesDirectoryData> value() {
    return container_->read(ministriesDirectoryControllerProvider);
  }
  QStringList names() {
    const foundation::AsyncValue<MinistriesDirectoryData> current = value();
    const MinistriesDirectoryData* data = current.valueOrNull();
    return data ? namesOf(data->cards) : QStringList{};
  }
  QCoro::Task<> loadMore() {
    return container_->read(ministriesDirectoryControllerProvider.notifier())->loadMore();
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  QList<FakeReply> replies_;
  QStringList requests_;
  QList<QByteArray> bodies_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription watch_;
};

TEST_F(MinistriesDirectoryFixture, PagesInterleaveIntoOneNameOrder) {
  replies_ << FakeReply::json(200, envelope(Json::array({card(4, "Youth"), card(1, "Alpha")}), "p2", true))
           << FakeReply::json(200, envelope(Json::array({card(3, "Media"), card(2, "choir")}), std::nullopt));
  open();
  watchDirectory();
  EXPECT_EQ(names(), (QStringList{u"Alpha"_s, u"Youth"_s}));
  foundation::testing::runTask(clock_, loadMore());
  EXPECT_EQ(names(), (QStringList{u"Alpha"_s, u"choir"_s, u"Media"_s, u"Youth"_s}));
  EXPECT_EQ(requests_, (QStringList{u"GET /api/v1/ministries/directory?limit=100"_s,
                                    u"GET /api/v1/ministries/directory?cursor=p2&limit=100"_s}));
  EXPECT_FALSE(value().valueOrNull()->hasMore);
  EXPECT_FALSE(value().valueOrNull()->isLoadingMore);
}

TEST_F(MinistriesDirectoryFixture, AMinistryThatAPageRepeatsIsShownOnceWithItsLaterCard) {
  replies_ << FakeReply::json(200, envelope(Json::array({card(1, "Alpha"), card(2, "Beta")}), "p2", true))
           << FakeReply::json(200, envelope(Json::array({card(2, "Beta (renamed)")}), std::nullopt));
  open();
  watchDirectory();
  foundation::testing::runTask(clock_, loadMore());
  EXPECT_EQ(names(), (QStringList{u"Alpha"_s, u"Beta (renamed)"_s}));
}

TEST_F(MinistriesDirectoryFixture, LoadMoreReturnsAtOnceWithoutMoreWithoutCursorOrWhileAnotherRuns) {
  struct Case {
    const char* what;
    Json firstPage;
  };
  const Case cases[] = {
      {"no more pages", envelope(Json::array({card(1, "A")}), "p2", false)},
      {"more but no cursor", envelope(Json::array({card(1, "A")}), std::nullopt, true)},
      {"no body", nullptr},
  };
  for (const Case& c : cases) {
    replies_ = {FakeReply::json(200, c.firstPage)};
    requests_.clear();
    open();
    watchDirectory();
    ASSERT_TRUE(value().hasValue()) << c.what;
    foundation::testing::runTask(clock_, loadMore());
    EXPECT_EQ(requests_.size(), 1) << c.what;
  }

  replies_ = {FakeReply::json(200, envelope(Json::array({card(1, "A")}), "p2", true)),
              FakeReply::json(200, envelope(Json::array({card(2, "B")}), std::nullopt))
                  .withResponseDelay(std::chrono::seconds(1))};
  requests_.clear();
  open();
  watchDirectory();
  foundation::SharedFuture<void> first(loadMore());
  EXPECT_TRUE(value().valueOrNull()->isLoadingMore);
  foundation::SharedFuture<void> second(loadMore());
  EXPECT_TRUE(second.isReady()) << "a second request while one runs returns at once";
  foundation::testing::driveUntil(clock_, [&] { return first.isReady(); });
  EXPECT_EQ(requests_.size(), 2);
  EXPECT_EQ(names(), (QStringList{u"A"_s, u"B"_s}));
  EXPECT_FALSE(value().valueOrNull()->isLoadingMore);
}

TEST_F(MinistriesDirectoryFixture, AFailedNextPageChangesNothingAndTheSameCursorIsAskedAgain) {
  replies_ << FakeReply::json(200, envelope(Json::array({card(1, "Alpha")}), "p2", true))
           << FakeReply::json(500, refusal("INTERNAL"))
           << FakeReply::json(200, envelope(Json::array({card(2, "Beta")}), std::nullopt));
  open();
  watchDirectory();
  const MinistriesDirectoryData before = *value().valueOrNull();
  foundation::testing::runTask(clock_, loadMore());
  EXPECT_FALSE(value().hasError()) << "a failed next page is not reported";
  EXPECT_EQ(*value().valueOrNull(), before);
  foundation::testing::runTask(clock_, loadMore());
  EXPECT_EQ(requests_.last(), u"GET /api/v1/ministries/directory?cursor=p2&limit=100"_s);
  EXPECT_EQ(names(), (QStringList{u"Alpha"_s, u"Beta"_s}));
}

TEST_F(MinistriesDirectoryFixture, AFailedFirstPageIsTheErrorAndARebuildReadsItAgain) {
  replies_ << FakeReply::json(403, refusal("MINISTRY.MODULE_DISABLED"))
           << FakeReply::json(200, envelope(Json::array({card(1, "Alpha")})));
  open();
  watchDirectory();
  ASSERT_TRUE(value().hasError());
  try {
    std::rethrow_exception(value().error());
  } catch (const MinistriesDirectoryException& e) {
    EXPECT_EQ(e.reason(), MinistriesDirectoryErrorReason::moduleDisabled);
  }
  container_->invalidate(ministriesDirectoryControllerProvider);
  settle();
  EXPECT_EQ(names(), QStringList{u"Alpha"_s});
}

TEST_F(MinistriesDirectoryFixture, CardsAndEmptyRepliesFailWithTheirOwnReason) {
  open();
  auto repository = container_->read(ministriesDirectoryRepositoryProvider);
  struct Case {
    const char* what;
    FakeReply reply;
    MinistriesDirectoryErrorReason reason;
    std::optional<QString> message;
  };
  const Case cases[] = {
      {"not listed", FakeReply::json(404, refusal(nullptr, nullptr)),
       MinistriesDirectoryErrorReason::notInDirectory, std::nullopt},
      {"no card in the reply", FakeReply::json(200, nullptr), MinistriesDirectoryErrorReason::unknown,
       u"Empty response from getMinistryDirectoryCard"_s},
  };
  for (const Case& c : cases) {
    replies_ = {c.reply};
    try {
      foundation::testing::runTask(clock_, repository->fetchCard(7));
      ADD_FAILURE() << c.what << ": succeeded";
    } catch (const MinistriesDirectoryException& e) {
      EXPECT_EQ(e.reason(), c.reason) << c.what;
      EXPECT_EQ(e.message(), c.message) << c.what;
    }
  }
  EXPECT_EQ(requests_.last(), u"GET /api/v1/ministries/directory/7"_s);
}

TEST_F(MinistriesDirectoryFixture, TheContactControllerGoesFromNothingToLoadingToTheReplyOrTheRefusal) {
  const Json message = {{"id", 900},
                        {"chatId", 77},
                        {"type", "TEXT"},
                        {"content", "Hello, I would like to help"},
                        {"sentAt", "2026-01-10T10:00:00.000Z"}};
  replies_ << FakeReply::json(200, envelope({{"chatId", 77}, {"message", message}}))
                  .withResponseDelay(std::chrono::seconds(1))
           << FakeReply::json(400, refusal("MINISTRY.SELF_LEADER", "You lead it"));
  open();
  foundation::Subscription keep = container_->listen(
      ministryLeaderContactControllerProvider, [](const auto&, const auto&) {}, true);
  auto state = [&] { return container_->read(ministryLeaderContactControllerProvider); };
  ASSERT_TRUE(state().hasValue());
  EXPECT_EQ(*state().valueOrNull(), std::nullopt) << "starts as data with nothing";

  auto controller = container_->read(ministryLeaderContactControllerProvider.notifier());
  foundation::SharedFuture<api::MinistryContactLeaderResponse> sent(
      controller->submit(u"  Hello, I would like to help  "_s, 12));
  EXPECT_TRUE(state().isLoading());
  foundation::testing::driveUntil(clock_, [&] { return sent.isReady(); });
  EXPECT_EQ(sent.result().chatId, 77);
  ASSERT_TRUE(state().hasValue());
  EXPECT_EQ((*state().valueOrNull())->chatId, 77);
  EXPECT_EQ(requests_.last(), u"POST /api/v1/ministries/12/contact-leader"_s);
  EXPECT_EQ(Json::parse(bodies_.last().toStdString()), (Json{{"message", "  Hello, I would like to help  "}}))
      << "the controller sends the text as given";

  try {
    foundation::testing::runTask(clock_, controller->submit(u"Hello to my own team"_s, 12));
    ADD_FAILURE() << "a refusal succeeded";
  } catch (const MinistriesDirectoryException& e) {
    EXPECT_EQ(e.reason(), MinistriesDirectoryErrorReason::selfLeader);
  }
  EXPECT_TRUE(state().hasError());
}

}  // namespace
}  // namespace halvoren
