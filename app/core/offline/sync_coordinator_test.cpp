#include "app/core/offline/background_test_fixture.h"
#include "app/core/offline/sync_coordinator_providers.h"
#include "foundation/async/completer.h"
#include "foundation/async/debug_print.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <map>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using SocketState = CentrifugoConnectionState;

// A domain whose sync the test watches: every run is recorded with its workspace; it can fail or hold.
struct FakeDomain {
  QStringList runs;  // the workspace of each run, in order
  bool failing = false;
  std::optional<foundation::Completer<>> gate;
};

QCoro::Task<> fakeSync(std::shared_ptr<FakeDomain> domain, QString workspaceId) {
  domain->runs.append(workspaceId);
  if (domain->gate) {
    auto released = domain->gate->future();
    co_await released;
  }
  if (domain->failing) throw std::runtime_error("server refused");
}

class SyncCoordinatorTest : public testing::BackgroundFixture {
 protected:
  std::map<QString, std::shared_ptr<FakeDomain>> domains;
  foundation::Subscription bootstrap;
  foundation::Subscription nudges;

  std::vector<foundation::Override> overrides() override {
    auto all = BackgroundFixture::overrides();
    SyncDomainRuns runs;
    auto make = [this](const char* name) -> SyncDomainRunFactory {
      auto domain = std::make_shared<FakeDomain>();
      domains[QString::fromLatin1(name)] = domain;
      return [domain](foundation::Ref&, const QString& workspaceId) -> SyncDomainRun {
        return [domain, workspaceId] { return fakeSync(domain, workspaceId); };
      };
    };
    runs.contacts = make("contacts");
    runs.groups = make("groups");
    runs.ministries = make("ministries");
    runs.members = make("members");
    runs.ideas = make("ideas");
    runs.songs = make("songs");
    runs.chatFolders = make("chatFolders");
    runs.attendance = make("attendance");
    all.push_back(syncDomainSourcesProvider.overrideWithValue(syncDomainSources(runs)));
    return all;
  }

  // What the start-up steps do: keep the bootstrap and the nudges alive.
  void startUp(AuthState session) {
    setSession(std::move(session));
    bootstrap = container->listen(syncCoordinatorBootstrapProvider, [](const auto&, int) {});
    nudges = container->listen(domainSyncNudgesProvider, [](const auto&, const auto&) {});
    settle();
  }
  std::shared_ptr<SyncCoordinator> coordinator() { return container->read(syncCoordinatorProvider); }
  int runsOf(const QString& name) { return static_cast<int>(domains.at(name)->runs.size()); }
  std::map<QString, int> runCounts() {
    std::map<QString, int> counts;
    for (const auto& [name, domain] : domains) counts[name] = static_cast<int>(domain->runs.size());
    return counts;
  }
  int totalRuns() {
    int n = 0;
    for (const auto& [name, count] : runCounts()) n += count;
    return n;
  }
  void trigger(const QString& reason) {
    foundation::testing::runTask(*clock, coordinator()->runTriggered(reason));
  }
};

TEST_F(SyncCoordinatorTest, RegistersTheEightDomainsInOrderOnlyForASessionWithAWorkspace) {
  startUp(AuthState::authenticatedNoWorkspace());
  EXPECT_TRUE(coordinator()->registeredNames().isEmpty());
  clock->advance(300s);
  EXPECT_EQ(totalRuns(), 0) << "periodic triggers run nothing without a workspace";

  setSession(AuthState::authenticated(u"7"_s));
  EXPECT_EQ(coordinator()->registeredNames(),
            (QStringList{u"contacts"_s, u"groups"_s, u"ministries"_s, u"members"_s, u"ideas"_s, u"songs"_s,
                         u"chatFolders"_s, u"attendance"_s}));
  EXPECT_EQ(totalRuns(), 0) << "registering runs nothing while the client is not online";

  setSession(AuthState::unauthenticated());
  EXPECT_TRUE(coordinator()->registeredNames().isEmpty());
  publish(R"({"event":"ministries.sync"})");
  clock->advance(1s);
  EXPECT_EQ(runsOf(u"ministries"_s), 0) << "a nudge for an unregistered domain does nothing";
}

TEST_F(SyncCoordinatorTest, TriggersRunOnlyTheDomainsWhoseIntervalHasPassed) {
  startUp(AuthState::authenticated(u"7"_s));
  clock->advance(300s);  // the first periodic trigger: nothing has succeeded yet, so everything runs
  EXPECT_EQ(totalRuns(), 8);
  EXPECT_EQ(domains.at(u"groups"_s)->runs, QStringList{u"7"_s});

  clock->advance(60s);
  trigger(u"online"_s);
  EXPECT_EQ(totalRuns(), 8) << "60 s later nothing is due";

  clock->advance(240s);  // the second periodic trigger, 300 s after the first
  EXPECT_EQ(runsOf(u"attendance"_s), 2);
  EXPECT_EQ(totalRuns(), 9) << "only attendance (300 s) was due";

  clock->advance(600s);  // 900 s after the first runs
  for (const auto& [name, count] : runCounts()) {
    EXPECT_EQ(count, name == u"attendance"_s ? 4 : 2) << name.toStdString();
  }
}

TEST_F(SyncCoordinatorTest, AFailingDomainIsPrintedAndRetriedAtTheNextTriggerWithoutHarmingOthers) {
  startUp(AuthState::authenticated(u"7"_s));
  domains.at(u"groups"_s)->failing = true;
  foundation::DebugPrintCapture printed;
  trigger(u"periodic"_s);
  EXPECT_EQ(totalRuns(), 8);
  ASSERT_EQ(printed.lines().size(), 1);
  EXPECT_TRUE(printed.lines().first().startsWith(
      uR"([SyncCoordinator] sync failed for "groups" (reason=periodic): server refused)"_s))
      << printed.lines().first().toStdString();

  clock->advance(10s);
  trigger(u"reconnect"_s);
  EXPECT_EQ(runsOf(u"groups"_s), 2) << "a failure leaves the domain due";
  EXPECT_EQ(totalRuns(), 9);
}

TEST_F(SyncCoordinatorTest, RegainedConnectivityReconnectsAndResumingTriggerRuns) {
  startUp(AuthState::authenticated(u"7"_s));
  for (auto& [name, domain] : domains) domain->failing = true;  // failing domains are due at every trigger
  foundation::DebugPrintCapture printed;
  auto reasonsPrinted = [&] {
    QStringList reasons;
    for (const auto& line : printed.lines()) {
      if (line.startsWith(uR"([SyncCoordinator] sync failed for "contacts")"_s)) {
        reasons.append(line.section(u"reason="_s, 1).section(u')', 0, 0));
      }
    }
    return reasons;
  };

  setResumed(false);
  reportInterface(false);
  reportInterface(true);  // offline → connecting
  EXPECT_EQ(totalRuns(), 0);
  setResumed(true);
  setSocket(SocketState::connected);  // connecting → online
  reconnect();
  setSocket(SocketState::disconnected);  // online → connecting
  EXPECT_EQ(reasonsPrinted(), (QStringList{u"resume"_s, u"online"_s, u"reconnect"_s}));
  EXPECT_EQ(totalRuns(), 24);
}

TEST_F(SyncCoordinatorTest, ADomainInFlightIsNeitherRunAgainNorNudged) {
  startUp(AuthState::authenticated(u"7"_s));
  domains.at(u"songs"_s)->gate.emplace();
  coordinator()->trigger(u"periodic"_s);
  settle();
  ASSERT_TRUE(coordinator()->isInFlight(u"songs"_s));
  trigger(u"online"_s);
  publish(R"({"event":"songs.sync"})");
  clock->advance(400ms);
  EXPECT_EQ(runsOf(u"songs"_s), 1);
  domains.at(u"songs"_s)->gate->complete();
  domains.at(u"songs"_s)->gate.reset();
  settle();
  EXPECT_FALSE(coordinator()->isInFlight(u"songs"_s));
}

TEST_F(SyncCoordinatorTest, NudgesAreDebouncedPerDomainAndIgnoreTheInterval) {
  startUp(AuthState::authenticated(u"7"_s));
  trigger(u"periodic"_s);  // every domain has just succeeded
  for (auto& [name, domain] : domains) domain->runs.clear();

  publish(R"({"event":"groups.sync"})");
  clock->advance(100ms);
  publish(R"({"event":"groups.sync"})");
  publish(R"({"event":"songs.sync","reason":"import"})");
  clock->advance(100ms);
  publish(R"({"event":"groups.sync"})");
  publish("not json");
  publish(R"(["groups.sync"])");
  publish(R"({"event":"groups.synced"})");
  publish("{\"event\":\"groups.sync\",\"x\":\"\xff\"}");  // not UTF-8
  clock->advance(300ms);
  EXPECT_EQ(runsOf(u"songs"_s), 1) << "songs: 400 ms after its own nudge";
  EXPECT_EQ(runsOf(u"groups"_s), 0);
  clock->advance(99ms);
  EXPECT_EQ(runsOf(u"groups"_s), 0);
  clock->advance(1ms);
  EXPECT_EQ(runsOf(u"groups"_s), 1) << "one run, 400 ms after the third nudge";
  clock->advance(10s);
  EXPECT_EQ(totalRuns(), 2);
}

TEST_F(SyncCoordinatorTest, AnotherUserDropsTheEarlierChannelAndItsPendingNudges) {
  startUp(AuthState::authenticated(u"7"_s));
  publish(R"({"event":"groups.sync"})");
  clock->advance(200ms);
  switchUser(1);
  clock->advance(1s);
  EXPECT_EQ(runsOf(u"groups"_s), 0) << "the earlier dispatcher's timer was cancelled";
  publish(R"({"event":"groups.sync"})");  // the earlier user's channel is no longer heard
  clock->advance(1s);
  EXPECT_EQ(runsOf(u"groups"_s), 0);
  otherUserChannel.add(foundation::publicationOfText(R"({"event":"groups.sync"})"));
  clock->advance(400ms);
  EXPECT_EQ(runsOf(u"groups"_s), 1);
}

TEST_F(SyncCoordinatorTest, AWorkspaceSwitchWhileOnlineRunsTheNewWorkspaceAtOnce) {
  startUp(AuthState::authenticated(u"7"_s));
  setSocket(SocketState::connected);
  ASSERT_EQ(domains.at(u"groups"_s)->runs, QStringList{u"7"_s});
  setSession(AuthState::authenticated(u"9"_s));
  EXPECT_EQ(domains.at(u"groups"_s)->runs, (QStringList{u"7"_s, u"9"_s}));
  EXPECT_EQ(totalRuns(), 16);
}

// The old workspace's run is still waiting for its server when the member switches: the new workspace's
// run of the same domain starts at the switch, and the old run's end leaves the new one marked in flight.
TEST_F(SyncCoordinatorTest, AWorkspaceSwitchRunsADomainStillInFlightForTheOldWorkspace) {
  startUp(AuthState::authenticated(u"7"_s));
  domains.at(u"groups"_s)->gate.emplace();
  setSocket(SocketState::connected);
  ASSERT_TRUE(coordinator()->isInFlight(u"groups"_s));
  foundation::Completer<> old = *domains.at(u"groups"_s)->gate;
  domains.at(u"groups"_s)->gate.emplace();  // workspace 9's run waits on a gate of its own
  setSession(AuthState::authenticated(u"9"_s));
  EXPECT_EQ(domains.at(u"groups"_s)->runs, (QStringList{u"7"_s, u"9"_s}))
      << "workspace 9 waits for a trigger";
  old.complete();
  settle();
  EXPECT_TRUE(coordinator()->isInFlight(u"groups"_s)) << "the old run's end cleared the new one's mark";
  // Started, not awaited: a run it wrongly began would wait on the held gate.
  coordinator()->trigger(u"online"_s);
  settle();
  EXPECT_EQ(domains.at(u"groups"_s)->runs, (QStringList{u"7"_s, u"9"_s}))
      << "a second run beside the held one";
  domains.at(u"groups"_s)->gate->complete();
  settle();
  EXPECT_FALSE(coordinator()->isInFlight(u"groups"_s));
}

TEST_F(SyncCoordinatorTest, ARunOfThePreviousSessionDoesNotMarkTheNewOneFresh) {
  startUp(AuthState::authenticated(u"7"_s));
  domains.at(u"groups"_s)->gate.emplace();
  coordinator()->trigger(u"periodic"_s);
  settle();
  setSession(AuthState::authenticated(u"9"_s));  // not online: nothing runs yet
  domains.at(u"groups"_s)->gate->complete();     // workspace 7's groups sync ends after the switch
  domains.at(u"groups"_s)->gate.reset();
  settle();
  trigger(u"online"_s);
  EXPECT_EQ(domains.at(u"groups"_s)->runs, (QStringList{u"7"_s, u"9"_s}));
}

}  // namespace
}  // namespace halvoren
