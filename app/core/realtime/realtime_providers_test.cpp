// ctest-label: realtime (loopback sockets and servers, on real time)
#include "app/core/realtime/realtime_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/error_service_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/errors/error_providers.h"
#include "app/core/realtime/realtime_test_support.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"
#include "tests/support/realtime_test_server.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::CentrifugoSubscriptionState;
using foundation::testing::spinUntil;
using testing::RealtimeTestServer;

// The signed-in user's id as the test sets it.
class TestUserId : public foundation::StateNotifier<std::optional<qint64>> {
 public:
  TestUserId() : StateNotifier(qint64{7}) {}
  void set(std::optional<qint64> id) { setState(id); }
};
inline const auto testUserIdProvider =
    foundation::NotifierProvider<TestUserId>::keepAlive(QStringLiteral("testUserIdProvider"));

QCoro::Task<std::optional<qint64>> testCurrentUserId(foundation::Ref ref) {
  co_return ref.watch(testUserIdProvider);
}

class RealtimeProvidersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.setPingInterval(0);  // only the test about pings sends them
  }
  void TearDown() override { container.reset(); }

  void makeContainer(AuthState initial = AuthState::authenticated(u"1"_s),
                     std::optional<QString> url = std::nullopt) {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(endpoint.client),
        foundation::clockProvider.overrideWithValue(sharedClock),
        centrifugoConfigProvider.overrideWithValue(
            CentrifugoConfig{url.value_or(server.url()), RealtimeTestServer::caCertificates()}),
        breadcrumbBufferProvider.overrideWithValue(crumbs),
        initialAuthStateProvider.overrideWithValue(initial),
        currentUserIdProvider.overrideWith(testCurrentUserId),
    });
  }

  std::shared_ptr<foundation::CentrifugoSubscription> channel(const QString& name) {
    return container->read(channelSubscriptionProvider(name));
  }
  void setSession(const AuthState& state) {
    container->read(authStateControllerProvider.notifier())->setState(state);
  }
  void setUser(std::optional<qint64> id) {
    container->read(testUserIdProvider.notifier())->set(id);
    clock.flushMicrotasks();
  }
  RealtimeHealth health() { return container->read(realtimeHealthProvider); }
  int reconnects() { return container->read(reconnectSyncProvider); }

  QStringList trace() const {
    QStringList lines;
    for (const auto& crumb : crumbs->entries()) {
      if (crumb.category == u"REALTIME"_s) lines.append(crumb.message);
    }
    return lines;
  }
  bool waitFor(const std::function<bool()>& ready) { return spinUntil(ready, 10s); }
  bool subscribedOnServer(const QStringList& channels) {
    QStringList sorted = channels;
    sorted.sort();
    return waitFor([&] { return server.subscribedChannels() == sorted; });
  }

  foundation::FakeClock clock{foundation::DateTime::utc(2026, 1, 1, 10)};
  std::shared_ptr<foundation::Clock> sharedClock{&clock, [](foundation::Clock*) {}};
  testing::TokenEndpoint endpoint{clock};
  RealtimeTestServer server;
  std::shared_ptr<BreadcrumbBuffer> crumbs = std::make_shared<BreadcrumbBuffer>(sharedClock);
  std::unique_ptr<foundation::ProviderContainer> container;
};

TEST_F(RealtimeProvidersTest, OnlyWssUrlsAreAccepted) {
  for (const QString& url : {u"ws://127.0.0.1:1/connection/websocket"_s, u"https://127.0.0.1:1/"_s}) {
    makeContainer(AuthState::unauthenticated(), url);
    try {
      container->read(centrifugoClientProvider);
      ADD_FAILURE() << "accepted " << url.toStdString();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Use wss:// for WebSocket URL to ensure TLS");
    }
  }
  makeContainer(AuthState::unauthenticated());
  EXPECT_NO_THROW(container->read(centrifugoClientProvider));
}

TEST_F(RealtimeProvidersTest, ConfigMustBeOverridden) {
  foundation::ProviderContainer bare;
  try {
    bare.read(centrifugoConfigProvider);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
        u"centrifugoConfigProvider must be overridden with the app config"_s))
        << e.what();
  }
}

TEST_F(RealtimeProvidersTest, StaysOfflineWhileSignedOutAndConnectsAtSignIn) {
  makeContainer(AuthState::unauthenticated());
  container->read(realtimeLifecycleControllerProvider);
  QList<CentrifugoConnectionState> states;
  foundation::Subscription watch = container->listen(
      centrifugoConnectionStateProvider,
      [&](const auto&, const foundation::AsyncValue<CentrifugoConnectionState>& v) {
        if (v.hasValue()) states.append(*v.value());
      },
      true);
  auto client = container->read(centrifugoClientProvider);
  clock.advance(5min);
  EXPECT_EQ(client->state(), foundation::CentrifugoClientState::disconnected);
  EXPECT_EQ(endpoint.connectionRequests, 0) << "no token is asked for without a session";

  setSession(AuthState::authenticatedNoWorkspace());
  ASSERT_TRUE(waitFor([&] { return server.connectedClients() == 1; }));
  EXPECT_EQ(server.connectTokens(), QStringList{u"conn-1"_s});
  ASSERT_TRUE(waitFor([&] { return states.size() == 3; }));
  EXPECT_EQ(states, (QList<CentrifugoConnectionState>{CentrifugoConnectionState::disconnected,
                                                      CentrifugoConnectionState::connecting,
                                                      CentrifugoConnectionState::connected}));
  EXPECT_EQ(trace(), (QStringList{u"conn.connecting code=0 reason=connect called"_s, u"conn.connected"_s}));
}

TEST_F(RealtimeProvidersTest, ConnectionTokenIsFetchedOncePerTokenLife) {
  server.setConnectionTtl(600);  // the server's view of the token's 10 min life
  makeContainer();
  container->read(realtimeLifecycleControllerProvider);
  ASSERT_TRUE(waitFor([&] { return server.connectedClients() == 1; }));
  clock.advance(599s);
  EXPECT_EQ(endpoint.connectionRequests, 1);
  clock.advance(1s);
  EXPECT_EQ(endpoint.connectionRequests, 2);
  ASSERT_TRUE(waitFor([&] {
    const auto commands = server.commands();
    return std::any_of(commands.begin(), commands.end(), [](const foundation::Json& c) {
      return c.contains("refresh") && c["refresh"]["token"] == "conn-2";
    });
  }));
  EXPECT_EQ(server.connectCommands(), 1);
}

TEST_F(RealtimeProvidersTest, MissedPingReconnectsResubscribesAndCountsOneReconnect) {
  server.setPingInterval(25);
  makeContainer();
  container->read(realtimeLifecycleControllerProvider);
  foundation::Subscription counter = container->listen(reconnectSyncProvider, [](const auto&, int) {});
  const auto user = channel(u"user:7"_s);
  const auto platform = channel(u"platform-events"_s);
  container->read(activeSubscriptionsProvider.notifier())->touch(u"chat:1"_s);
  const auto chat = channel(u"chat:1"_s);
  ASSERT_TRUE(subscribedOnServer({u"user:7"_s, u"platform-events"_s, u"chat:1"_s}));
  // The client's side too: a subscribe reply still on its way when the clock jumps would time out its command
  // and reconnect for that reason instead of the missed ping.
  ASSERT_TRUE(waitFor([&] {
    for (const auto& sub : {user, platform, chat}) {
      if (sub->state() != CentrifugoSubscriptionState::subscribed) return false;
    }
    return true;
  }));
  EXPECT_EQ(reconnects(), 0) << "the first connection is not a reconnect";

  clock.advance(35s);  // ping interval + 10 s without a ping
  EXPECT_TRUE(waitFor([&] { return trace().contains(u"conn.connecting code=2 reason=no ping"_s); }))
      << trace().join(u"\n"_s).toStdString();
  clock.advance(500ms);
  ASSERT_TRUE(waitFor(
      [&] { return server.subscribeCommands(u"chat:1"_s) == 2 && server.subscribedChannels().size() == 3; }));
  EXPECT_EQ(server.subscribeCommands(u"user:7"_s), 2);
  EXPECT_EQ(server.subscribeCommands(u"platform-events"_s), 2);
  ASSERT_TRUE(waitFor([&] { return reconnects() == 1; }));
  EXPECT_EQ(endpoint.channelRequests.value(u"chat:1"_s), 1) << "the channel token was still fresh";
  EXPECT_EQ(health(), RealtimeHealth(RealtimeHealthy{}));
}

TEST_F(RealtimeProvidersTest, RefusedChannelTokenIsRetriedFourTimesThenGivenUp) {
  endpoint.channelStatus = [](const QString& channel) { return channel == u"chat:5"_s ? 403 : 200; };
  makeContainer();
  container->read(realtimeLifecycleControllerProvider);
  auto sub = channel(u"chat:5"_s);
  ASSERT_TRUE(
      waitFor([&] { return trace().contains(u"token.denied chat:5 code=403 reason=attempt 1 of 5"_s); }));
  // Each retry waits on the backoff timer, then for its refusal to come back from the endpoint.
  for (int attempt = 2; attempt <= 4; ++attempt) {
    clock.advanceToNextTimer();
    const QString denied = u"token.denied chat:5 code=403 reason=attempt %1 of 5"_s.arg(attempt);
    ASSERT_TRUE(waitFor([&] { return trace().contains(denied); })) << "attempt " << attempt;
  }
  clock.advanceToNextTimer();
  ASSERT_TRUE(waitFor([&] { return sub->state() == CentrifugoSubscriptionState::unsubscribed; }));
  QStringList tokenLines;
  for (const QString& line : trace()) {
    if (line.startsWith(u"token."_s)) tokenLines.append(line);
  }
  EXPECT_EQ(tokenLines, (QStringList{
                            u"token.denied chat:5 code=403 reason=attempt 1 of 5"_s,
                            u"token.denied chat:5 code=403 reason=attempt 2 of 5"_s,
                            u"token.denied chat:5 code=403 reason=attempt 3 of 5"_s,
                            u"token.denied chat:5 code=403 reason=attempt 4 of 5"_s,
                            u"token.fused chat:5 code=403 reason=denied 5 times in a row"_s,
                        }));
  EXPECT_EQ(endpoint.channelRequests.value(u"chat:5"_s), 5) << "every refusal evicted the cache";
  clock.advance(1min);
  EXPECT_EQ(health(), RealtimeHealth(RealtimeHealthy{}))
      << "a channel given up does not count against health";
  EXPECT_EQ(server.subscribeCommands(u"chat:5"_s), 0);
}

TEST_F(RealtimeProvidersTest, AnotherUsersChannelIsNeverSubscribed) {
  makeContainer();
  container->read(testUserIdProvider.notifier())->set(8);
  container->read(realtimeLifecycleControllerProvider);
  channel(u"user:7"_s);
  channel(u"user:abc"_s);  // not a number: subscribed like any channel
  ASSERT_TRUE(subscribedOnServer({u"user:abc"_s}));
  // The server may list the channel before its reply reaches the client; a reply still in flight when the
  // clock jumps would leave the channel pending past its grace.
  ASSERT_TRUE(
      waitFor([&] { return channel(u"user:abc"_s)->state() == CentrifugoSubscriptionState::subscribed; }));
  EXPECT_EQ(server.subscribeCommands(u"user:7"_s), 0);
  EXPECT_EQ(trace().count(u"sub.identity-refused user:7 reason=channel belongs to another identity"_s), 1);
  clock.advance(1min);
  EXPECT_EQ(health(), RealtimeHealth(RealtimeHealthy{}));
}

TEST_F(RealtimeProvidersTest, The121stChatChannelUnsubscribesTheLeastRecentlyUsed) {
  makeContainer();
  container->read(realtimeLifecycleControllerProvider);
  auto active = container->read(activeSubscriptionsProvider.notifier());
  QStringList expected;
  for (int id = 1; id <= 121; ++id) {
    const QString name = u"chat:"_s + QString::number(id);
    active->touch(name);
    channel(name);
    if (id > 1) expected.append(name);
  }
  ASSERT_TRUE(subscribedOnServer(expected));
  EXPECT_EQ(container->read(activeSubscriptionsProvider), expected);
  EXPECT_EQ(container->read(centrifugoClientProvider)->getSubscription(u"chat:1"_s), nullptr);

  // Opening the first chat again gives it a fresh subscription and pushes out the next oldest.
  active->touch(u"chat:1"_s);
  EXPECT_EQ(channel(u"chat:1"_s)->state(), CentrifugoSubscriptionState::subscribing);
  expected.removeFirst();
  expected.append(u"chat:1"_s);
  ASSERT_TRUE(subscribedOnServer(expected));
}

TEST_F(RealtimeProvidersTest, SignOutTearsEverythingDownAndSignInConnectsAgain) {
  makeContainer();
  container->read(realtimeLifecycleControllerProvider);
  foundation::Subscription counter = container->listen(reconnectSyncProvider, [](const auto&, int) {});
  // A user-channel listener that stays through sign-out and sign-in, as the features' listeners do.
  foundation::Subscription events =
      container->listen(userRealtimeEventsProvider, [](const auto&, const auto&) {});
  container->read(activeSubscriptionsProvider.notifier())->touch(u"chat:1"_s);
  channel(u"chat:1"_s);
  ASSERT_TRUE(subscribedOnServer({u"chat:1"_s, u"user:7"_s}));
  auto client = container->read(centrifugoClientProvider);
  auto tokens = container->read(centrifugoTokenServiceProvider);
  ASSERT_TRUE(tokens->cached(u"chat:1"_s));

  setUser(std::nullopt);  // the session reset clears the stored tokens first
  setSession(AuthState::unauthenticated());
  EXPECT_EQ(client->state(), foundation::CentrifugoClientState::disconnected);
  EXPECT_FALSE(tokens->cached(u"chat:1"_s));
  EXPECT_EQ(client->getSubscription(u"chat:1"_s), nullptr);
  EXPECT_EQ(client->getSubscription(u"user:7"_s), nullptr);
  EXPECT_TRUE(container->read(activeSubscriptionsProvider).isEmpty());
  ASSERT_TRUE(waitFor([&] { return server.connectedClients() == 0; }));
  EXPECT_EQ(reconnects(), 0);

  setUser(7);
  setSession(AuthState::authenticated(u"1"_s));
  ASSERT_TRUE(waitFor([&] { return server.connectedClients() == 1; }));
  ASSERT_TRUE(waitFor([&] { return reconnects() == 1; }))
      << "a sign-in after a sign-out counts as a reconnect";
  EXPECT_EQ(server.connectTokens(), (QStringList{u"conn-1"_s, u"conn-2"_s})) << "the old token was dropped";
  ASSERT_TRUE(subscribedOnServer({u"user:7"_s}))
      << "the user channel follows its listener; the chat does not come back";
  EXPECT_EQ(endpoint.channelRequests.value(u"user:7"_s), 2) << "the channel token was fetched anew";
}

TEST_F(RealtimeProvidersTest, UserChannelPublicationsArriveParsed) {
  makeContainer();
  container->read(realtimeLifecycleControllerProvider);
  QList<UserRealtimeEvent> events;
  foundation::Subscription s =
      container->read(userRealtimeEventsProvider).listen([&](const UserRealtimeEvent& e) {
        events.append(e);
      });
  ASSERT_TRUE(subscribedOnServer({u"user:7"_s}));
  server.publish(u"user:7"_s, foundation::Json{{"event", "chat.removed"}, {"chatId", "42"}});
  server.publish(u"user:7"_s, foundation::Json{{"event", "groups.sync"}});
  server.publish(u"user:7"_s, foundation::Json{{"event", "message.pinned"}, {"chatId", 42.0}});
  ASSERT_TRUE(waitFor([&] { return events.size() == 2; }));
  EXPECT_EQ(events[0], UserRealtimeEvent(ChatRemovedEvent{42, std::nullopt}));
  EXPECT_EQ(events[1], UserRealtimeEvent(UserPinsChangedEvent{42}));
}

// The user channel's listeners (task, contacts and domain sync) read the value the frame gave: the very
// value the channel's subscription holds, not a copy written out and read again.
TEST_F(RealtimeProvidersTest, UserChannelListenersShareTheValueReadFromTheFrame) {
  makeContainer();
  container->read(realtimeLifecycleControllerProvider);
  QList<std::shared_ptr<const foundation::Json>> seen;
  const auto keep = [&](const foundation::CentrifugoPublication& p) { seen.append(p.value); };
  foundation::Subscription first = container->read(userChannelPublicationsProvider).listen(keep);
  foundation::Subscription second = container->read(userChannelPublicationsProvider).listen(keep);
  std::shared_ptr<const foundation::Json> fromChannel;
  foundation::Subscription channelListener =
      container->read(channelSubscriptionProvider(u"user:7"_s))
          ->publication()
          .listen([&](const foundation::CentrifugoPublication& p) { fromChannel = p.value; });
  ASSERT_TRUE(subscribedOnServer({u"user:7"_s}));
  const foundation::Json sent{{"event", "task.sync"}, {"workspaceId", "w1"}};
  server.publish(u"user:7"_s, sent);
  ASSERT_TRUE(waitFor([&] { return seen.size() == 2 && fromChannel; }));
  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(*seen[0], sent);
  EXPECT_EQ(seen[0].get(), seen[1].get()) << "both listeners read one value";
  EXPECT_EQ(seen[0].get(), fromChannel.get()) << "the value the subscription read, not one read again";
}

TEST_F(RealtimeProvidersTest, PlatformEventsSwitchMaintenanceOnlyWhileSignedIn) {
  makeContainer();
  container->read(testUserIdProvider.notifier())->set(std::nullopt);
  foundation::Subscription s =
      container->listen(platformEventsRealtimeProvider, [](const auto&, const auto&) {});
  container->read(realtimeLifecycleControllerProvider);
  EXPECT_EQ(container->read(platformEventsRealtimeProvider), nullptr);

  container->read(testUserIdProvider.notifier())->set(7);
  ASSERT_TRUE(waitFor([&] { return container->read(platformEventsRealtimeProvider) != nullptr; }));
  ASSERT_TRUE(subscribedOnServer({u"platform-events"_s}));
  server.publish(u"platform-events"_s, foundation::Json{{"event", "maintenance.changed"}, {"enabled", true}});
  ASSERT_TRUE(waitFor([&] { return container->read(maintenanceControllerProvider).has_value(); }));
  EXPECT_EQ(container->read(maintenanceControllerProvider)->retryAfter, foundation::Duration(120s));
}

}  // namespace
}  // namespace halvoren
