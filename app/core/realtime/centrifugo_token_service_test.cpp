#include "app/core/realtime/centrifugo_token_service.h"

#include "app/core/realtime/centrifugo_channel_denied_exception.h"
#include "app/core/realtime/centrifugo_token_exception.h"
#include "app/core/realtime/realtime_test_support.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::testing::runTask;

class CentrifugoTokenServiceTest : public ::testing::Test {
 protected:
  foundation::FakeClock clock;
  testing::TokenEndpoint endpoint{clock};
  std::shared_ptr<foundation::Clock> sharedClock{&clock, [](foundation::Clock*) {}};
  CentrifugoTokenService service{std::make_shared<api::AuthApi>(endpoint.client), sharedClock};

  CentrifugoToken subscriptionToken(const QString& channel) {
    return runTask(clock, service.getSubscriptionToken(channel));
  }
  template <typename E>
  std::optional<E> subscriptionFailure(const QString& channel) {
    try {
      subscriptionToken(channel);
    } catch (const E& e) {
      return e;
    }
    return std::nullopt;
  }
};

TEST_F(CentrifugoTokenServiceTest, ChannelTokenIsFetchedOncePerLifeAndAgainWithin30sOfExpiry) {
  EXPECT_EQ(subscriptionToken(u"chat:1"_s).token, u"sub-chat:1-1"_s);
  clock.advance(9min);
  EXPECT_EQ(subscriptionToken(u"chat:1"_s).token, u"sub-chat:1-1"_s) << "still 60 s to live: cached";
  EXPECT_EQ(endpoint.channelRequests.value(u"chat:1"_s), 1);
  clock.advance(40s);  // 20 s left
  EXPECT_EQ(subscriptionToken(u"chat:1"_s).token, u"sub-chat:1-2"_s);
  EXPECT_EQ(endpoint.channelRequests.value(u"chat:1"_s), 2);
  const auto body = foundation::parseJson(*endpoint.transport->requests().last().body);
  EXPECT_EQ(body, foundation::Json({{"channel", "chat:1"}}));
}

TEST_F(CentrifugoTokenServiceTest, ConnectionTokensAreNeverCached) {
  const auto first = runTask(clock, service.getConnectionToken());
  const auto second = runTask(clock, service.getConnectionToken());
  EXPECT_EQ(first.token, u"conn-1"_s);
  EXPECT_EQ(second.token, u"conn-2"_s);
  EXPECT_EQ(first.expiresAt, clock.now() + std::chrono::duration_cast<std::chrono::microseconds>(10min));
}

TEST_F(CentrifugoTokenServiceTest, RefusalEvictsTheCachedTokenAndOtherFailuresKeepIt) {
  subscriptionToken(u"chat:2"_s);
  clock.advance(9min + 40s);  // the cached token is due for renewal

  endpoint.channelStatus = [](const QString&) { return 500; };
  auto serverError = subscriptionFailure<foundation::HttpException>(u"chat:2"_s);
  ASSERT_TRUE(serverError);
  EXPECT_EQ(serverError->response()->statusCode, 500);
  ASSERT_TRUE(service.cached(u"chat:2"_s));
  EXPECT_EQ(service.cached(u"chat:2"_s)->token, u"sub-chat:2-1"_s);

  endpoint.channelStatus = [](const QString&) { return 403; };
  auto denied = subscriptionFailure<CentrifugoChannelDeniedException>(u"chat:2"_s);
  ASSERT_TRUE(denied);
  EXPECT_EQ(denied->channel(), u"chat:2"_s);

  EXPECT_FALSE(service.cached(u"chat:2"_s));
  endpoint.channelStatus = nullptr;
  EXPECT_EQ(subscriptionToken(u"chat:2"_s).token, u"sub-chat:2-4"_s);
}

TEST_F(CentrifugoTokenServiceTest, EmptyRepliesFailWithTokenException) {
  endpoint.transport->enqueue(foundation::FakeReply::bytes(200, {}));
  try {
    runTask(clock, service.getConnectionToken());
    FAIL() << "no exception";
  } catch (const CentrifugoTokenException& e) {
    EXPECT_EQ(e.message(), u"Connection token response is empty"_s);
  }
  endpoint.transport->enqueue(foundation::FakeReply::bytes(200, {}));
  auto empty = subscriptionFailure<CentrifugoTokenException>(u"chat:\n3"_s);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->message(), u"Subscription token response is empty for channel \"chat:?3\""_s);
}

TEST_F(CentrifugoTokenServiceTest, ClearEmptiesTheCache) {
  subscriptionToken(u"chat:4"_s);
  service.clear();
  subscriptionToken(u"chat:4"_s);
  EXPECT_EQ(endpoint.channelRequests.value(u"chat:4"_s), 2);
}

}  // namespace
}  // namespace halvoren

namespace halvoren {
namespace {

TEST(CentrifugoTokenTest, JsonFormRoundTrips) {
  const CentrifugoToken token{u"abc"_s, foundation::DateTime::utc(2026, 1, 1, 10, 0, 30)};
  const foundation::Json json = token.toJson();
  EXPECT_EQ(json, foundation::Json({{"token", "abc"}, {"expiresAt", "2026-01-01T10:00:30.000Z"}}));
  EXPECT_EQ(CentrifugoToken::fromJson(json), token);
  EXPECT_ANY_THROW(CentrifugoToken::fromJson(foundation::Json({{"token", "abc"}})));
}

}  // namespace
}  // namespace halvoren
