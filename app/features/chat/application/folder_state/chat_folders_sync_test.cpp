// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/folder_state/chat_folders_sync.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/chat/application/folder_state/chat_folders.h"
#include "app/features/chat/data/chat_folders_providers.h"
#include "app/features/chat/data/chat_folders_test_support.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

namespace halvoren {
namespace {

using foundation::testing::spinUntil;
using testing::settleDatabase;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr const char* kSetTime = "2026-03-01T10:00:00.000Z";

class ChatFoldersSyncTest : public testing::ChatFoldersTestBase {
 protected:
  void SetUp() override {
    ChatFoldersTestBase::SetUp();
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    std::shared_ptr<NetworkInterfaceProbe> sharedProbe = probe;
    auto socketStream = socket.stream();
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(sharedClock),
        networkInterfaceProbeProvider.overrideWithValue(sharedProbe),
        centrifugoConnectionStateProvider.overrideWith(
            [socketStream](foundation::Ref&) { return socketStream; }),
        reconnectSyncProvider.overrideWith(
            [](foundation::Ref&) { return std::make_shared<ReconnectSync>(); }),
        appDatabaseProvider.overrideWithValue(db),
        kvDaoProvider.overrideWithValue(kv),
        chatFoldersStoreProvider.overrideWithValue(store),
        chatFoldersRepositoryProvider.overrideWithValue(repo),
        initialAuthStateProvider.overrideWithValue(AuthState::unauthenticated()),
    });
    // Start-up keeps the runner alive from its step on.
    keep_ = container->listen(
        chatFoldersSyncProvider, [](const auto&, const auto&) {}, true);
  }
  void TearDown() override {
    keep_.cancel();
    container.reset();
    for (int i = 0; i < 20 && clock->advanceToNextTimer(); ++i) {
    }
    settleDatabase(*db);
  }

  void setSession(AuthState state) {
    container->read(authStateControllerProvider.notifier())->setState(std::move(state));
    settle();
  }
  void settle() { settleDatabase(*db, *clock); }
  std::shared_ptr<ChatFoldersSync> runner() { return container->read(chatFoldersSyncProvider.notifier()); }
  ChatFoldersRejection rejection() { return container->read(chatFoldersSyncProvider); }
  // Waits until `count` requests were made and every answer was stored.
  bool requestsReach(qsizetype count) {
    const bool reached = spinUntil(
        [&] {
          settle();
          return transport->requests().size() >= count && !repo->isSyncing();
        },
        10s);
    settle();
    return reached;
  }

  std::shared_ptr<FakeNetworkInterfaceProbe> probe = std::make_shared<FakeNetworkInterfaceProbe>();
  foundation::StreamController<CentrifugoConnectionState> socket;
  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription keep_;
};

TEST_F(ChatFoldersSyncTest, OnlyASessionWithAWorkspaceSynchronisesAndItStartsAtOnce) {
  for (const AuthState& state : {AuthState::unauthenticated(), AuthState::authenticatedNoWorkspace()}) {
    setSession(state);
    auto sync = runner();
    EXPECT_FALSE(sync->isEnabled());
    sync->pushNow();
    foundation::testing::runAsync([sync]() { return sync->syncNow(); });
    clock->advance(1h);
    settle();
    EXPECT_TRUE(transport->requests().isEmpty());
  }

  transport->enqueue(setReply({record("srv-all", "SYSTEM_ALL"), record("choir")}, kSetTime));
  setSession(AuthState::authenticated(u"7"_s));
  ASSERT_TRUE(requestsReach(1));
  EXPECT_EQ(transport->requests()[0].url.path(), u"/api/v1/me/chat-folders"_s);
  EXPECT_TRUE(runner()->isEnabled());
  // A successful synchronisation shows the server's set.
  ASSERT_TRUE(spinUntil(
      [&] {
        settle();
        const auto folders = container->read(chatFoldersProvider);
        return folders.hasValue() && folders.value()->size() == 2;
      },
      10s));
}

TEST_F(ChatFoldersSyncTest, ARejectedSetStaysPublishedUntilTheNextSuccessfulSynchronisation) {
  seedFolders({folder(u"srv-all"_s, ChatFolderKind::systemAll), folder(u"mine"_s)});
  seedQueue({ChatFolderOp::upsert(folder(u"mine"_s))});
  transport->enqueue(setReply({record("srv-all", "SYSTEM_ALL")}, kSetTime));
  transport->enqueue(refusal(400, "CHAT_FOLDER.LIMIT_EXCEEDED"));
  setSession(AuthState::authenticated(u"7"_s));
  ASSERT_TRUE(requestsReach(2));
  ASSERT_TRUE(spinUntil(
      [&] {
        settle();
        return rejection() != nullptr;
      },
      10s));
  EXPECT_EQ(rejection()->code(), u"CHAT_FOLDER.LIMIT_EXCEEDED"_s);

  // A failure that is not a refusal of the set changes nothing that was published.
  transport->enqueue(refusal(409, "CHAT_FOLDER.DUPLICATE_ID"));
  runner()->pushNow();
  ASSERT_TRUE(requestsReach(3));
  ASSERT_NE(rejection(), nullptr);

  transport->enqueue(setReply({record("srv-all", "SYSTEM_ALL")}, kSetTime));
  runner()->pushNow();
  ASSERT_TRUE(requestsReach(4));
  EXPECT_TRUE(spinUntil(
      [&] {
        settle();
        return rejection() == nullptr;
      },
      10s));
}

}  // namespace
}  // namespace halvoren
