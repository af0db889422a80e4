// ctest-label: realtime (loopback sockets and servers, on real time)
#include "foundation/realtime/centrifugo_client.h"

#include "foundation/async/fake_clock.h"
#include "foundation/realtime/centrifugo_frame.h"
#include "foundation/realtime/centrifugo_subscription.h"
#include "foundation/realtime/centrifugo_unauthorized_error.h"
#include "foundation/realtime/reconnect_backoff.h"
#include "foundation/testing/run_async.h"
#include "tests/support/realtime_test_server.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using halvoren::foundation::CentrifugoClient;
using halvoren::foundation::CentrifugoClientConfig;
using halvoren::foundation::CentrifugoClientState;
using halvoren::foundation::CentrifugoPublication;
using halvoren::foundation::CentrifugoSubscription;
using halvoren::foundation::CentrifugoSubscriptionConfig;
using halvoren::foundation::CentrifugoSubscriptionState;
using halvoren::foundation::CentrifugoUnauthorizedError;
using halvoren::foundation::FakeClock;
using halvoren::foundation::Json;
using halvoren::foundation::kMaxCentrifugoMessageBytes;
using halvoren::foundation::ReconnectBackoff;
using halvoren::foundation::Subscription;
using halvoren::foundation::testing::spinUntil;
using halvoren::testing::RealtimeRefusal;
using halvoren::testing::RealtimeTestServer;

namespace {

QCoro::Task<QString> giveToken(QString token) { co_return token; }
QCoro::Task<QString> refuseToken() {
  throw CentrifugoUnauthorizedError();
  co_return {};
}
QCoro::Task<QString> failToken() {
  throw std::runtime_error("token endpoint unreachable");
  co_return {};
}

class CentrifugoClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }

  std::shared_ptr<CentrifugoClient> makeClient(std::function<QCoro::Task<QString>()> getToken = nullptr) {
    CentrifugoClientConfig config;
    config.getToken = getToken ? std::move(getToken) : [this] {
      ++tokenCalls;
      return giveToken(QStringLiteral("conn-%1").arg(tokenCalls));
    };
    config.extraCaCertificates = RealtimeTestServer::caCertificates();
    config.random = [] { return 1.0; };  // the longest delay of each step: the bound the tests check
    return std::make_shared<CentrifugoClient>(server.url(), config, clock);
  }

  std::shared_ptr<CentrifugoSubscription> subscribe(CentrifugoClient& client, const QString& channel) {
    CentrifugoSubscriptionConfig config;
    config.getToken = [](QString ch) { return giveToken(QStringLiteral("sub-") + ch); };
    auto sub = client.newSubscription(channel, config);
    sub->subscribe();
    return sub;
  }

  bool waitFor(const std::function<bool()>& ready) { return spinUntil(ready, 10s); }

  FakeClock clock;
  RealtimeTestServer server;
  int tokenCalls = 0;
};

TEST_F(CentrifugoClientTest, ConnectsOverTlsSubscribesAndDeliversPublications) {
  auto client = makeClient();
  auto sub = subscribe(*client, QStringLiteral("chat:1"));
  QList<Json> received;
  Subscription s =
      sub->publication().listen([&](const CentrifugoPublication& p) { received.append(p.json()); });
  client->connect();

  ASSERT_TRUE(waitFor([&] { return sub->state() == CentrifugoSubscriptionState::subscribed; }));
  EXPECT_EQ(client->state(), CentrifugoClientState::connected);
  EXPECT_EQ(server.connectTokens(), QStringList{QStringLiteral("conn-1")});
  EXPECT_EQ(server.subscribeTokens(QStringLiteral("chat:1")), QStringList{QStringLiteral("sub-chat:1")});

  EXPECT_EQ(server.publish(QStringLiteral("chat:1"), Json{{"text", "hi"}}), 1);
  ASSERT_TRUE(waitFor([&] { return !received.isEmpty(); }));
  EXPECT_EQ(received.first(), (Json{{"text", "hi"}}));
}

TEST_F(CentrifugoClientTest, ASubscriptionSubscribedAgainSaysItLostItsPosition) {
  auto client = makeClient();
  auto sub = subscribe(*client, QStringLiteral("chat:1"));
  QList<halvoren::foundation::CentrifugoSubscribedEvent> events;
  Subscription s = sub->subscribed().listen([&](const auto& e) { events.append(e); });
  client->connect();
  ASSERT_TRUE(waitFor([&] { return events.size() == 1; }));
  EXPECT_FALSE(events[0].wasRecovering) << "the first subscription has no position to lose";

  // The server drops the subscription with a code that asks for a new one; the connection stays.
  server.unsubscribeAll(QStringLiteral("chat:1"), 2500, QStringLiteral("resubscribe"));
  ASSERT_TRUE(waitFor([&] { return events.size() == 2; }));
  EXPECT_TRUE(events[1].wasRecovering);
  EXPECT_FALSE(events[1].recovered) << "nothing missed meanwhile was replayed";
  EXPECT_EQ(server.connectCommands(), 1);
}

TEST_F(CentrifugoClientTest, AnswersServerPingsWithPong) {
  auto client = makeClient();
  client->connect();
  ASSERT_TRUE(waitFor([&] { return client->state() == CentrifugoClientState::connected; }));
  server.sendPing();
  ASSERT_TRUE(waitFor([&] { return server.pongs() == 1; }));
}

TEST_F(CentrifugoClientTest, MissedPingReconnectsAndResubscribes) {
  server.setPingInterval(25);
  auto client = makeClient();
  auto sub = subscribe(*client, QStringLiteral("user:7"));
  QList<int> connectingCodes;
  Subscription s = client->connecting().listen([&](const auto& e) { connectingCodes.append(e.code); });
  client->connect();
  // The client must have the subscribe reply too: a reply still in flight when the fake clock jumps would
  // time out its command and reconnect.
  ASSERT_TRUE(waitFor([&] { return sub->state() == CentrifugoSubscriptionState::subscribed; }));

  // A ping inside the window keeps the connection.
  clock.advance(30s);
  server.sendPing();
  ASSERT_TRUE(waitFor([&] { return server.pongs() == 1; }));
  clock.advance(34s);
  EXPECT_EQ(client->state(), CentrifugoClientState::connected);

  // 25 s + 10 s of silence after the last ping: the connection counts as lost.
  clock.advance(1s);
  EXPECT_EQ(client->state(), CentrifugoClientState::connecting);
  EXPECT_EQ(sub->state(), CentrifugoSubscriptionState::subscribing);
  clock.advance(500ms);  // the first back-off step
  ASSERT_TRUE(waitFor([&] { return sub->state() == CentrifugoSubscriptionState::subscribed; }));
  EXPECT_EQ(server.connectCommands(), 2);
  EXPECT_EQ(server.subscribeCommands(QStringLiteral("user:7")), 2);
  EXPECT_EQ(server.subscribedChannels(), QStringList{QStringLiteral("user:7")});
  EXPECT_EQ(connectingCodes, (QList<int>{0, 2}));  // connect called, then no ping
}

TEST_F(CentrifugoClientTest, DroppedSocketReconnectsWithGrowingBackoff) {
  auto client = makeClient();
  client->connect();
  ASSERT_TRUE(waitFor([&] { return client->state() == CentrifugoClientState::connected; }));

  server.dropAll();
  ASSERT_TRUE(waitFor([&] { return client->state() == CentrifugoClientState::connecting; }));
  // Refuse the next attempts at connect level so that the back-off keeps growing.
  server.setConnectCheck([](const QString&) {
    return RealtimeRefusal{100, QStringLiteral("internal"), true};
  });
  const std::vector<std::chrono::milliseconds> waits = {500ms, 1000ms, 2000ms};
  for (std::size_t i = 0; i < waits.size(); ++i) {
    clock.advance(waits[i] - 1ms);
    EXPECT_EQ(server.connectCommands(), static_cast<int>(1 + i)) << "attempt " << i << " came early";
    clock.advance(1ms);
    ASSERT_TRUE(waitFor([&] { return server.connectCommands() == static_cast<int>(2 + i); }));
    ASSERT_TRUE(waitFor([&] { return clock.pendingTimerCount() > 0 && server.connectedClients() == 0; }));
    // Let the refusal arrive and schedule the next attempt, twice as far off: the connect command's own
    // time-out is pending until then, and the clock moved on before the refusal came would put the next
    // attempt that much later.
    const std::chrono::milliseconds next = 2 * waits[i];
    ASSERT_TRUE(waitFor([&] { return clock.nextTimerIn() == std::optional(next); }))
        << "attempt " << i + 1 << " was not scheduled " << next.count() << " ms off";
  }
  server.setConnectCheck(nullptr);
  clock.advance(4s);
  ASSERT_TRUE(waitFor([&] { return client->state() == CentrifugoClientState::connected; }));
}

TEST_F(CentrifugoClientTest, BackoffStaysBetweenHalfASecondAndTwentySeconds) {
  struct Case {
    double random;
    std::vector<long> expectedMs;
  };
  const std::vector<Case> cases = {
      {0.0, {500, 500, 1000, 2000, 4000, 8000, 10000, 10000}},
      {1.0, {500, 1000, 2000, 4000, 8000, 16000, 20000, 20000}},
  };
  for (const auto& c : cases) {
    ReconnectBackoff backoff(500ms, 20s, [r = c.random] { return r; });
    for (long expected : c.expectedMs) EXPECT_EQ(backoff.next().count(), expected) << "random " << c.random;
    backoff.reset();
    EXPECT_EQ(backoff.next(), 500ms);
  }
}

TEST_F(CentrifugoClientTest, UnauthorizedTokenGetterGivesUp) {
  auto client = makeClient([] { return refuseToken(); });
  QList<int> disconnectCodes;
  Subscription s = client->disconnected().listen([&](const auto& e) { disconnectCodes.append(e.code); });
  client->connect();
  ASSERT_TRUE(waitFor(
      [&] { return client->state() == CentrifugoClientState::disconnected && !disconnectCodes.isEmpty(); }));
  EXPECT_EQ(disconnectCodes, QList<int>{halvoren::foundation::centrifugo_codes::unauthorized});
  EXPECT_EQ(clock.pendingTimerCount(), 0) << "no reconnect is scheduled";
  EXPECT_EQ(server.connectCommands(), 0);
}

TEST_F(CentrifugoClientTest, FailingTokenGetterIsRetriedAfterBackoff) {
  int calls = 0;
  auto client =
      makeClient([&calls] { return ++calls < 3 ? failToken() : giveToken(QStringLiteral("late")); });
  client->connect();
  clock.flushMicrotasks();
  EXPECT_EQ(calls, 1);
  clock.advance(500ms);
  EXPECT_EQ(calls, 2);
  clock.advance(1s);
  EXPECT_EQ(calls, 3);
  ASSERT_TRUE(waitFor([&] { return client->state() == CentrifugoClientState::connected; }));
  EXPECT_EQ(server.connectTokens(), QStringList{QStringLiteral("late")});
}

TEST_F(CentrifugoClientTest, SubscriptionRefusals) {
  auto client = makeClient();
  int refusals = 0;
  server.setSubscribeCheck([&](const QString& channel, const QString&) -> std::optional<RealtimeRefusal> {
    if (channel == QStringLiteral("chat:forbidden"))
      return RealtimeRefusal{103, QStringLiteral("permission denied")};
    if (channel == QStringLiteral("chat:flaky") && refusals++ < 1)
      return RealtimeRefusal{100, QStringLiteral("internal"), true};
    return std::nullopt;
  });
  auto forbidden = subscribe(*client, QStringLiteral("chat:forbidden"));
  auto flaky = subscribe(*client, QStringLiteral("chat:flaky"));
  QList<int> unsubscribedCodes;
  Subscription s = forbidden->unsubscribed().listen([&](const auto& e) { unsubscribedCodes.append(e.code); });
  client->connect();

  ASSERT_TRUE(waitFor([&] { return forbidden->state() == CentrifugoSubscriptionState::unsubscribed; }));
  ASSERT_TRUE(waitFor([&] { return !unsubscribedCodes.isEmpty(); }));
  EXPECT_EQ(unsubscribedCodes, QList<int>{103});
  ASSERT_TRUE(waitFor([&] {
    return server.subscribeCommands(QStringLiteral("chat:flaky")) == 1 && clock.pendingTimerCount() > 0;
  }));
  EXPECT_EQ(flaky->state(), CentrifugoSubscriptionState::subscribing);
  clock.advance(500ms);
  ASSERT_TRUE(waitFor([&] { return flaky->state() == CentrifugoSubscriptionState::subscribed; }));
  EXPECT_EQ(server.subscribeCommands(QStringLiteral("chat:forbidden")), 1)
      << "a permanent refusal is not retried";
}

TEST_F(CentrifugoClientTest, UnauthorizedSubscriptionGetterGivesTheChannelUp) {
  auto client = makeClient();
  CentrifugoSubscriptionConfig config;
  config.getToken = [](QString) { return refuseToken(); };
  auto sub = client->newSubscription(QStringLiteral("chat:9"), config);
  QList<int> codes;
  Subscription s = sub->unsubscribed().listen([&](const auto& e) { codes.append(e.code); });
  sub->subscribe();
  client->connect();
  ASSERT_TRUE(waitFor([&] { return !codes.isEmpty(); }));
  EXPECT_EQ(codes, QList<int>{halvoren::foundation::centrifugo_codes::subscriptionUnauthorized});
  EXPECT_EQ(server.subscribeCommands(QStringLiteral("chat:9")), 0);
}

TEST_F(CentrifugoClientTest, UnansweredCommandTimesOutAfterTenSeconds) {
  auto client = makeClient();
  server.setAnswerCommands(false);
  client->connect();
  ASSERT_TRUE(waitFor([&] { return server.connectCommands() == 1; }));
  clock.advance(9999ms);
  EXPECT_EQ(client->state(), CentrifugoClientState::connecting);
  EXPECT_EQ(server.connectCommands(), 1);
  server.setAnswerCommands(true);
  clock.advance(1ms + 500ms);  // time-out, then the first back-off step
  ASSERT_TRUE(waitFor([&] { return client->state() == CentrifugoClientState::connected; }));
  EXPECT_EQ(server.connectCommands(), 2);
}

TEST_F(CentrifugoClientTest, ServerDisconnectCodesDecideWhetherToReconnect) {
  struct Case {
    int code;
    bool reconnects;
  };
  for (const Case& c : {Case{3001, true}, Case{3501, false}, Case{4501, false}}) {
    RealtimeTestServer local;
    ASSERT_TRUE(local.start());
    CentrifugoClientConfig config;
    config.token = QStringLiteral("t");
    config.extraCaCertificates = RealtimeTestServer::caCertificates();
    config.random = [] { return 1.0; };
    CentrifugoClient client(local.url(), config, clock);
    client.connect();
    ASSERT_TRUE(waitFor([&] { return client.state() == CentrifugoClientState::connected; })) << c.code;
    local.disconnectAll(c.code, QStringLiteral("bye"));
    ASSERT_TRUE(waitFor([&] { return client.state() != CentrifugoClientState::connected; })) << c.code;
    EXPECT_EQ(client.state(),
              c.reconnects ? CentrifugoClientState::connecting : CentrifugoClientState::disconnected)
        << c.code;
    client.disconnect();
  }
}

TEST_F(CentrifugoClientTest, ConnectionTokenIsRefreshedWhenItsTtlRunsOut) {
  server.setPingInterval(0);  // only the token clock runs here
  server.setConnectionTtl(60);
  auto client = makeClient();
  client->connect();
  ASSERT_TRUE(waitFor([&] { return client->state() == CentrifugoClientState::connected; }));
  EXPECT_EQ(tokenCalls, 1);
  clock.advance(60s);
  EXPECT_EQ(tokenCalls, 2);
  ASSERT_TRUE(waitFor([&] {
    const auto commands = server.commands();
    return std::any_of(commands.begin(), commands.end(), [](const Json& c) { return c.contains("refresh"); });
  }));
  EXPECT_EQ(client->state(), CentrifugoClientState::connected);
  EXPECT_EQ(server.connectCommands(), 1) << "a refresh does not reconnect";
}

// Numbers in the connect reply beyond any integer are limited, never wrapped: a ttl of 1e300 s waits the
// longest delay instead of refreshing the token at once in a loop, a ping interval of 1e300 s never expires
// the connection, a negative one announces no pings.
TEST_F(CentrifugoClientTest, TtlAndPingBeyondAnIntegerAreLimitedNotWrapped) {
  constexpr auto kYear = std::chrono::hours(24 * 365);
  struct Case {
    Json ping;
    Json ttl;
    std::optional<std::chrono::milliseconds> refreshAfter;  // none: not within a year
  };
  const Case cases[] = {
      {0, 60.9, 60s},
      {0, -1e300, 0ms},
      {0, 1e300, std::nullopt},
      {0, Json(9223372036854775807LL), std::nullopt},
      {0, Json(18446744073709551615ULL), std::nullopt},
      {1e300, 1e18, std::nullopt},
      {-1e300, 1e300, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string label = c.ping.dump() + " / " + c.ttl.dump();
    RealtimeTestServer local;
    ASSERT_TRUE(local.start());
    local.setPingInterval(c.ping);
    local.setConnectionTtl(c.ttl);
    FakeClock localClock;
    int calls = 0;
    CentrifugoClientConfig config;
    config.getToken = [&calls] { return giveToken(QStringLiteral("conn-%1").arg(++calls)); };
    config.extraCaCertificates = RealtimeTestServer::caCertificates();
    CentrifugoClient client(local.url(), config, localClock);
    client.connect();
    ASSERT_TRUE(waitFor([&] { return client.state() == CentrifugoClientState::connected; })) << label;
    if (c.refreshAfter) {
      if (*c.refreshAfter > 0ms) {
        localClock.advance(*c.refreshAfter - 1ms);
        EXPECT_EQ(calls, 1) << label;
      }
      localClock.advance(1ms);
      EXPECT_EQ(calls, 2) << label;
    } else {
      localClock.advance(kYear);
      EXPECT_EQ(calls, 1) << label;
    }
    EXPECT_EQ(client.state(), CentrifugoClientState::connected) << label;
    client.disconnect();
  }
}

// A message beyond the size limit closes the socket before it is buffered whole; one below it arrives.
TEST_F(CentrifugoClientTest, OversizedMessageReconnectsInsteadOfBeingRead) {
  server.setPingInterval(0);
  auto client = makeClient();
  auto sub = subscribe(*client, QStringLiteral("chat:9"));
  QList<qsizetype> received;
  Subscription s =
      sub->publication().listen([&](const CentrifugoPublication& p) { received.append(p.bytes().size()); });
  client->connect();
  ASSERT_TRUE(waitFor([&] { return sub->state() == CentrifugoSubscriptionState::subscribed; }));

  const auto text = [](quint64 bytes) { return Json{{"text", std::string(bytes, 'x')}}; };
  server.publish(QStringLiteral("chat:9"), text(kMaxCentrifugoMessageBytes / 2));
  ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
  server.publish(QStringLiteral("chat:9"), text(kMaxCentrifugoMessageBytes));
  ASSERT_TRUE(waitFor([&] { return client->state() == CentrifugoClientState::connecting; }));
  EXPECT_EQ(received.size(), 1);
}

TEST_F(CentrifugoClientTest, DisconnectStopsAndRemovedSubscriptionIsUnsubscribed) {
  auto client = makeClient();
  auto sub = subscribe(*client, QStringLiteral("chat:3"));
  client->connect();
  ASSERT_TRUE(waitFor([&] { return server.subscribedChannels().size() == 1; }));
  client->removeSubscription(sub);
  ASSERT_TRUE(waitFor([&] { return server.subscribedChannels().isEmpty(); }));
  EXPECT_EQ(client->getSubscription(QStringLiteral("chat:3")), nullptr);
  EXPECT_NO_THROW(client->newSubscription(QStringLiteral("chat:3"), {}));

  client->disconnect();
  EXPECT_EQ(client->state(), CentrifugoClientState::disconnected);
  ASSERT_TRUE(waitFor([&] { return server.connectedClients() == 0; }));
  clock.advance(60s);
  EXPECT_EQ(server.connectCommands(), 1) << "no reconnect after disconnect()";
}

}  // namespace
