#include "app/core/offline/attach_local_first_sync.h"
#include "app/core/offline/background_test_fixture.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/offline/sync_failure.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using State = CentrifugoConnectionState;

struct Refresh {
  int calls = 0;
  bool unreachable = false;
};

class Unreachable : public Error, public SyncFailure {
 public:
  Unreachable() : Error(u"unreachable"_s) {}
  bool isNetwork() const override { return true; }
};

QCoro::Task<> refreshList(std::shared_ptr<Refresh> refresh) {
  ++refresh->calls;
  if (refresh->unreachable) throw Unreachable();
  co_return;
}

inline const auto testRefreshProvider = foundation::Provider<std::shared_ptr<Refresh>>::keepAlive(
    u"testRefreshProvider"_s, [](foundation::Ref&) { return std::make_shared<Refresh>(); });

// A list controller as the features write them: the loop is made in its build and kept.
inline const auto testListLoopProvider = foundation::Provider<std::shared_ptr<SyncRetryLoop>>::autoDispose(
    u"testListLoopProvider"_s, [](foundation::Ref& ref) {
      auto refresh = ref.watch(testRefreshProvider);
      return attachLocalFirstSync(ref, u"contacts"_s, [refresh] { return refreshList(refresh); });
    });

class AttachLocalFirstSyncTest : public testing::BackgroundFixture {
 protected:
  foundation::Subscription list;
  QList<SyncPhase> phases;
  foundation::Subscription statusWatcher;

  void SetUp() override {
    BackgroundFixture::SetUp();
    statusWatcher = container->listen(listSyncStatusProvider(u"contacts"_s),
                                      [this](const auto&, const SyncStatus& s) { phases.append(s.phase); });
    container->read(connectivityControllerProvider);  // exists from start-up on
  }
  void open() {
    list = container->listen(testListLoopProvider, [](const auto&, const auto&) {});
    settle();
  }
  int calls() { return container->read(testRefreshProvider)->calls; }
};

TEST_F(AttachLocalFirstSyncTest, StartsAtOnceAndReportsUnderTheListKey) {
  open();
  EXPECT_EQ(calls(), 1);
  EXPECT_EQ(phases, (QList<SyncPhase>{SyncPhase::syncing, SyncPhase::idle}));

  container->read(testRefreshProvider)->unreachable = true;
  foundation::testing::runTask(*clock, container->read(testListLoopProvider)->run());  // pull-to-refresh
  const SyncStatus status = container->read(listSyncStatusProvider(u"contacts"_s));
  EXPECT_EQ(status.phase, SyncPhase::offline);
  EXPECT_TRUE(status.lastError);
}

TEST_F(AttachLocalFirstSyncTest, RegainedConnectivityAndReconnectsPokeTheLoop) {
  open();
  setSocket(State::connected);  // connecting → online
  EXPECT_EQ(calls(), 2);
  setSocket(State::connecting);  // online → connecting
  EXPECT_EQ(calls(), 2);
  reconnect();
  EXPECT_EQ(calls(), 3);
}

TEST_F(AttachLocalFirstSyncTest, TheLoopEndsWithTheListsProvider) {
  container->read(testRefreshProvider)->unreachable = true;
  open();
  auto loop = container->read(testListLoopProvider);
  list.cancel();
  settle();
  EXPECT_TRUE(loop->isDisposed());
  clock->advance(10min);
  reconnect();
  EXPECT_EQ(calls(), 1) << "neither the retry timer nor a poke runs a disposed loop";
}

TEST(OfflineSubtitleTest, PicksTheLineByPhaseLocalDataAndLanguage) {
  QWidget english;
  english.setLocale(QLocale(QLocale::English));
  QWidget russian;
  russian.setLocale(QLocale(QLocale::Russian));
  const auto offline = SyncStatus::offlineStatus(std::make_exception_ptr(Unreachable()));
  struct Case {
    const QWidget* widget;
    SyncStatus status;
    std::optional<QString> fallback;
    bool hasLocalData;
    std::optional<QString> expected;
  };
  const Case cases[] = {
      {&english, SyncStatus::syncingStatus(), std::nullopt, true, u"Updating…"_s},
      {&english, SyncStatus::syncingStatus(), u"12 members"_s, false, u"Connecting…"_s},
      {&english, offline, u"12 members"_s, true, u"Connecting…"_s},
      {&english, SyncStatus::idleStatus(), u"12 members"_s, true, u"12 members"_s},
      {&english, SyncStatus::idleStatus(), std::nullopt, false, std::nullopt},
      {&russian, SyncStatus::syncingStatus(), std::nullopt, true, u"Обновление…"_s},
      {&russian, offline, std::nullopt, false, u"Соединение…"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(offlineSubtitle(c.widget, c.status, c.fallback, c.hasLocalData), c.expected)
        << "phase " << static_cast<int>(c.status.phase) << " local " << c.hasLocalData;
  }
}

}  // namespace
}  // namespace halvoren
