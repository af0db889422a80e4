#include "app/core/platform/app_lifecycle.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/features/presence/application/presence_providers.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/ports/app_lifecycle_source.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>
#include <QtCore/QUrlQuery>

#include <map>

namespace halvoren {

// For the failure messages of the tests below.
void PrintTo(const PeerPresence& p, std::ostream* out) {
  *out << "{online " << p.online << ", lastSeenAt "
       << (p.lastSeenAt ? p.lastSeenAt->toIso8601String().toStdString() : std::string("none"))
       << ", connecting " << p.connecting << "}";
}

namespace {

using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::FakeReply;
using foundation::Json;

QList<qint64> requestedIds(const foundation::TransportRequest& request) {
  QList<qint64> ids;
  for (const auto& value : QUrlQuery(request.url).allQueryItemValues(QStringLiteral("userIds"))) {
    ids.append(value.toLongLong());
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

class PresenceTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  // What the server answers: user id → online; users absent from the map are left out of the reply.
  std::map<qint64, bool> server;
  // When the server last saw a user; null in the reply for users not here.
  std::map<qint64, foundation::DateTime> lastSeen;
  bool serverDown = false;
  // Broadcast, so that each case's container listens to it anew.
  foundation::StreamController<CentrifugoConnectionState> socket{
      foundation::StreamOptions{.broadcast = true}};
  std::unique_ptr<foundation::ProviderContainer> container;
  std::map<qint64, foundation::Subscription> watchers;
  std::shared_ptr<foundation::FakeAppLifecycleSource> lifecycle;

  void SetUp() override {
    lifecycle = std::make_shared<foundation::FakeAppLifecycleSource>();
    transport->setResponder([this](const foundation::TransportRequest& request) {
      if (serverDown) return FakeReply::fail(foundation::HttpErrorKind::connectionError);
      Json presences = Json::array();
      for (qint64 id : requestedIds(request)) {
        if (auto it = server.find(id); it != server.end()) {
          const auto seen = lastSeen.find(id);
          presences.push_back(
              {{"userId", id},
               {"online", it->second},
               {"lastSeenAt", seen != lastSeen.end() ? Json(seen->second.toIso8601String().toStdString())
                                                     : Json(nullptr)}});
        }
      }
      return FakeReply::json(200, {{"success", true},
                                   {"data", {{"presences", presences}}},
                                   {"error", nullptr},
                                   {"meta", {{"requestId", "r1"}}}});
    });
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.test");
    auto client = std::make_shared<foundation::HttpClient>(base, transport);
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    auto socketStream = socket.stream();
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        centrifugoConnectionStateProvider.overrideWith(
            [socketStream](foundation::Ref&) { return socketStream; }),
        foundation::clockProvider.overrideWithValue(sharedClock),
        appLifecycleSourceProvider.overrideWithValue(
            std::shared_ptr<foundation::AppLifecycleSource>(lifecycle)),
    });
  }
  void TearDown() override {
    watchers.clear();
    container.reset();
  }

  void watch(qint64 userId) {
    watchers[userId] = container->listen(userOnlineProvider(userId), [](const auto&, bool) {});
  }
  void unwatch(qint64 userId) {
    watchers.erase(userId);
    clock->flushMicrotasks();  // auto-dispose happens at the end of the turn
  }
  bool online(qint64 userId) { return container->read(userOnlineProvider(userId)); }
  QList<QList<qint64>> requests() const {
    QList<QList<qint64>> all;
    for (const auto& r : transport->requests()) all.append(requestedIds(r));
    return all;
  }
  // A fresh container and server for the next case of a table; the clock goes on.
  void restart() {
    TearDown();
    server.clear();
    lastSeen.clear();
    serverDown = false;
    SetUp();
  }
  PeerPresence presence(qint64 userId) { return container->read(userPresenceProvider(userId)); }
  void setSocket(CentrifugoConnectionState state) {
    container->read(onlinePresenceControllerProvider.notifier());  // listening before the state comes
    clock->advance(0ms);
    socket.add(state);
    clock->advance(0ms);
  }
  void report(AppLifecycleState state) {
    lifecycle->report(state);
    clock->advance(0ms);
  }
};

TEST_F(PresenceTest, AScreenfulOfNewInterestsGivesOneRequestAfter250Milliseconds) {
  QList<qint64> ids;
  for (qint64 id = 1; id <= 20; ++id) {
    server[id] = id % 2 == 0;
    watch(id);
    ids.append(id);
  }
  clock->advance(249ms);
  EXPECT_TRUE(transport->requests().isEmpty());
  clock->advance(1ms);
  ASSERT_EQ(requests(), (QList<QList<qint64>>{ids}));
  EXPECT_TRUE(online(2));
  EXPECT_FALSE(online(3));
  EXPECT_FALSE(online(99)) << "a user never fetched is offline";
}

TEST_F(PresenceTest, EachNewInterestPostponesTheFetchButAKnownOneDoesNot) {
  watch(1);
  clock->advance(100ms);
  watch(2);
  clock->advance(200ms);
  EXPECT_TRUE(transport->requests().isEmpty()) << "the second interest re-armed the 250 ms wait";
  clock->advance(50ms);
  EXPECT_EQ(requests(), (QList<QList<qint64>>{{1, 2}}));

  auto second = container->listen(userOnlineProvider(2), [](const auto&, bool) {});  // already interesting
  clock->advance(250ms);
  EXPECT_EQ(requests().size(), 1);
}

TEST_F(PresenceTest, PollsTheCurrentInterestEvery45SecondsAndStopsWithTheLastView) {
  server = {{1, true}, {2, true}, {3, false}};
  watch(1);
  watch(2);
  watch(3);
  clock->advance(250ms);
  unwatch(3);
  clock->advance(45s - 250ms);
  ASSERT_EQ(requests().size(), 2);
  EXPECT_EQ(requests().last(), (QList<qint64>{1, 2}));

  unwatch(1);
  unwatch(2);
  clock->advance(10min);
  EXPECT_EQ(requests().size(), 2) << "no polling without interest";
  EXPECT_EQ(clock->pendingTimerCount(), 0);
}

// No window on screen (minimised, hidden, the client suspended): the poll stops, and a window that shows
// again refreshes at once.
TEST_F(PresenceTest, NoWindowOnScreenStopsPollingAndShowingOneRefreshesAtOnce) {
  for (const AppLifecycleState away : {AppLifecycleState::hidden, AppLifecycleState::paused}) {
    SCOPED_TRACE(toString(away).toStdString());
    restart();
    const qsizetype before = requests().size();  // the transport keeps the earlier cases' requests
    server = {{5, true}};
    watch(5);
    clock->advance(250ms);
    report(away);
    clock->advance(5min);
    EXPECT_EQ(requests().size(), before + 1);
    server[5] = false;
    report(AppLifecycleState::inactive);
    EXPECT_EQ(requests().size(), before + 2) << "a refresh once a window is on screen again";
    EXPECT_FALSE(online(5));
    clock->advance(45s);
    EXPECT_EQ(requests().size(), before + 3) << "and the poll restarted";
  }
}

// A window on screen behind another program's still shows the dots: someone who leaves meanwhile turns
// offline at the next poll, not only when the window is activated again.
TEST_F(PresenceTest, AWindowOnScreenThatIsNotTheActiveOneKeepsPolling) {
  server = {{5, true}};
  watch(5);
  clock->advance(250ms);
  ASSERT_TRUE(online(5));
  report(AppLifecycleState::inactive);
  server[5] = false;
  clock->advance(45s);
  EXPECT_EQ(requests().size(), 2) << "the poll went on";
  EXPECT_FALSE(online(5)) << "they left while the window was behind another";
  report(AppLifecycleState::resumed);
  EXPECT_EQ(requests().size(), 2) << "activating a window already on screen asks nothing more";
}

TEST_F(PresenceTest, AReplyThatOmitsAUserLeavesTheirFlag) {
  server = {{7, true}, {8, true}};
  watch(7);
  watch(8);
  clock->advance(250ms);
  ASSERT_TRUE(online(7));
  server.erase(7);  // the next reply omits user 7
  server[8] = false;
  clock->advance(45s);
  EXPECT_TRUE(online(7));
  EXPECT_FALSE(online(8));
}

// Nobody stays "online" while the client cannot ask: a failed fetch and a lost realtime connection each
// drop every flag and say that the client is connecting, until a fetch succeeds with the connection up.
TEST_F(PresenceTest, AFailedFetchOrALostConnectionDropsEveryFlagUntilAFetchSucceeds) {
  struct Case {
    const char* what;
    std::function<void()> lose;
    std::function<void()> regain;
    int requestsOnRegain;  // asked at once when the loss ends, before the next poll
  };
  const std::vector<Case> cases = {
      {"a failed fetch",
       [this] {
         serverDown = true;
         clock->advance(45s);
       },
       [this] {
         serverDown = false;
         clock->advance(45s);
       },
       1},
      {"the realtime connection lost", [this] { setSocket(CentrifugoConnectionState::connecting); },
       [this] { setSocket(CentrifugoConnectionState::connected); }, 1},
      {"the realtime connection closed", [this] { setSocket(CentrifugoConnectionState::disconnected); },
       [this] { setSocket(CentrifugoConnectionState::connected); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    setSocket(CentrifugoConnectionState::connected);
    server = {{7, true}, {8, false}};
    watch(7);
    watch(8);
    clock->advance(250ms);
    ASSERT_TRUE(online(7));
    ASSERT_FALSE(presence(7).connecting);

    c.lose();
    EXPECT_FALSE(online(7)) << "the flag outlived the loss";
    EXPECT_EQ(presence(7), (PeerPresence{.online = false, .connecting = true}));
    EXPECT_TRUE(presence(8).connecting);

    const qsizetype before = transport->requests().size();
    c.regain();
    EXPECT_EQ(transport->requests().size(), before + c.requestsOnRegain);
    EXPECT_TRUE(online(7)) << "back with the first fetch after the loss";
    EXPECT_FALSE(presence(7).connecting);
  }
}

TEST_F(PresenceTest, AFetchWhileTheConnectionIsDownShowsNobodyOnline) {
  setSocket(CentrifugoConnectionState::connected);
  server = {{7, true}};
  watch(7);
  clock->advance(250ms);
  setSocket(CentrifugoConnectionState::connecting);
  clock->advance(45s);  // the poll answers, the socket is still down
  EXPECT_EQ(requests().size(), 2);
  EXPECT_FALSE(online(7));
  EXPECT_TRUE(presence(7).connecting);
}

TEST_F(PresenceTest, TheStartBeforeTheFirstConnectionIsNoLoss) {
  setSocket(CentrifugoConnectionState::disconnected);
  setSocket(CentrifugoConnectionState::connecting);
  server = {{7, true}};
  watch(7);
  clock->advance(250ms);
  EXPECT_TRUE(online(7));
  EXPECT_FALSE(presence(7).connecting);
  setSocket(CentrifugoConnectionState::connected);
  EXPECT_EQ(requests().size(), 1) << "the first connection is no return";
}

TEST_F(PresenceTest, AUserWhoGoesOfflineKeepsWhenTheyWereLastSeen) {
  struct Case {
    const char* what;
    std::optional<int> offlineReplySays;  // seconds after the case's start
    std::optional<int> onlineReplySays;
    foundation::Duration shown;  // after the case's start
  };
  const std::vector<Case> cases = {
      {"the server's time", 30, std::nullopt, 30s},
      {"none: the last time known while online", std::nullopt, 0, 0s},
      {"none at all: the poll that saw the change", std::nullopt, std::nullopt, 45s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    const foundation::DateTime start = clock->now();
    server = {{7, true}};
    if (c.onlineReplySays) lastSeen[7] = start + std::chrono::seconds(*c.onlineReplySays);
    watch(7);
    clock->advance(250ms);
    server[7] = false;
    lastSeen.erase(7);
    if (c.offlineReplySays) lastSeen[7] = start + std::chrono::seconds(*c.offlineReplySays);
    clock->advance(45s);
    EXPECT_EQ(presence(7), (PeerPresence{.online = false, .lastSeenAt = start + c.shown}));
  }
}

TEST_F(PresenceTest, TheOnlineFlagNotifiesOnlyWhenItChanges) {
  server = {{1, true}, {2, false}};
  QList<bool> seen;
  auto flag = container->listen(userOnlineProvider(1), [&](const auto&, bool v) { seen.append(v); });
  watch(2);
  clock->advance(250ms);
  server[2] = true;  // another user's change must not reach user 1's watchers
  clock->advance(45s);
  EXPECT_EQ(seen, (QList<bool>{true}));
}

TEST_F(PresenceTest, InterestCarriesOverToANewControllerAfterAReset) {
  server = {{4, true}};
  watch(4);
  clock->advance(250ms);
  container->invalidate(onlinePresenceControllerProvider);  // what the session reset does
  clock->advance(0ms);
  EXPECT_FALSE(online(4)) << "the new controller knows nothing yet";
  clock->advance(250ms);
  EXPECT_TRUE(online(4));
  EXPECT_EQ(requests().size(), 2);
}

TEST_F(PresenceTest, TheRepositoryAsksNothingForNoIds) {
  auto repository = container->read(presenceRepositoryProvider);
  auto entries = foundation::testing::runTask(*clock, repository->fetch({}));
  EXPECT_TRUE(entries.isEmpty());
  EXPECT_TRUE(transport->requests().isEmpty());
}

}  // namespace
}  // namespace halvoren
