// ctest-label: realtime (loopback sockets and servers, on real time)
// The chats tab's list and badge against the local test backend over real HTTP and the real realtime
// server, wired as start-up wires them: a group another user creates shows up live with its unread count,
// and reading it clears the badge.
#include "app/main/chat_list_wiring.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/application/list/chat_list_controller.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/home/application/home_shell_sources.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/realtime_test_server.h"
#include "tests/support/test_backend.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::BackendSession;
using testing::TestBackend;

// The row of `chatId` in the container's chat list, none while it is not listed.
std::optional<ChatListItem> listedRow(foundation::ProviderContainer* container, qint64 chatId) {
  const auto value = container->read(chatListControllerProvider);
  if (!value.hasValue()) return std::nullopt;
  for (const ChatListItem& row : *value.valueOrNull()) {
    if (row.id == chatId) return row;
  }
  return std::nullopt;
}

class ChatListWiringBackendTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    db_ = openDatabase();
  }
  void TearDown() override {
    badgeWatch_.cancel();
    listWatch_.cancel();
    container_.reset();
    if (db_) testing::settleDatabase(*db_);
  }

  std::shared_ptr<ChatRepository> repositoryOf(const BackendSession& session) {
    ChatRepository::Links links;
    links.isListable = isListableChat;
    return std::make_shared<ChatRepository>(session.client, std::make_shared<ChatsDao>(db_),
                                            std::make_shared<ChatMessagesDao>(db_),
                                            std::make_shared<ChatMetaDao>(db_), clock_, std::move(links));
  }

  // A client container signed in as `session`, wired as start-up wires the chat list.
  void signInAs(const BackendSession& session) {
    std::shared_ptr<NetworkInterfaceProbe> probe = std::make_shared<FakeNetworkInterfaceProbe>();
    std::vector<foundation::Override> overrides{
        appDatabaseProvider.overrideWithValue(db_),
        appResumedProvider.overrideWithValue(true),
        apiClientProvider.overrideWithValue(session.client),
        foundation::clockProvider.overrideWithValue(clock_),
        centrifugoConfigProvider.overrideWithValue(
            CentrifugoConfig{backend_.realtime().url(), testing::RealtimeTestServer::caCertificates()}),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(session.userId)),
        networkInterfaceProbeProvider.overrideWithValue(probe),
        chatRepositoryProvider.overrideWithValue(repositoryOf(session)),
    };
    for (auto& o : chatListOverrides()) overrides.push_back(std::move(o));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }

  int listRequests() const {
    int n = 0;
    for (const auto& r : backend_.requests()) n += r.method == u"GET"_s && r.path == u"/api/v1/chats"_s;
    return n;
  }

  std::shared_ptr<foundation::Clock> clock_ = std::make_shared<foundation::SystemClock>();
  foundation::FakeClock backendClock_;
  TestBackend backend_{backendClock_};
  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription listWatch_;
  foundation::Subscription badgeWatch_;
};

TEST_F(ChatListWiringBackendTest, AGroupCreatedByAnotherUserShowsLiveAndReadingItClearsTheBadge) {
  foundation::SystemClock realClock;
  const BackendSession ann = testing::signInToBackend(backend_, realClock, TestBackend::demoPhone());
  const BackendSession boris = testing::signInToBackend(backend_, realClock, TestBackend::demoSecondPhone());

  signInAs(ann);
  foundation::ProviderContainer* container = container_.get();
  listWatch_ = container->listen(
      chatListControllerProvider, [](const auto&, const auto&) {}, true);
  badgeWatch_ = container->listen(
      homeChatsBadgeProvider, [](const auto&, const HomeBadgeCount&) {}, true);
  ASSERT_TRUE(spinUntil(
      [container] { return listedRow(container, TestBackend::demoPersonalChatId).has_value(); }, 10s))
      << "the first page did not arrive";
  auto channel = container->read(channelSubscriptionProvider(u"user:%1"_s.arg(ann.userId)));
  ASSERT_TRUE(spinUntil(
      [channel] { return channel->state() == foundation::CentrifugoSubscriptionState::subscribed; }, 10s))
      << "the user channel was not subscribed";
  ASSERT_TRUE(spinUntil([container] { return container->read(homeChatsBadgeProvider).firstLoadDone; }, 5s))
      << "the badge never said that its first load was done, so no rise of it would be told";
  const qint64 badgeBefore = container->read(homeChatsBadgeProvider).count;

  std::shared_ptr<ChatRepository> borisRepo = repositoryOf(boris);
  const QList<qint64> members{ann.userId};
  const ChatConversation group = runTask(borisRepo->createGroupChat(u"Хор / Choir"_s, members));
  const qint64 groupId = group.id;
  ASSERT_TRUE(spinUntil([container, groupId] { return listedRow(container, groupId).has_value(); }, 10s))
      << "the new group did not show up";

  const int listed = listRequests();
  const ChatMessage sent =
      runTask(borisRepo->sendText(groupId, boris.userId, u"c41e-local"_s, u"Rehearsal at 7"_s));
  ASSERT_TRUE(sent.id);
  ASSERT_TRUE(spinUntil(
      [container, groupId] {
        const auto row = listedRow(container, groupId);
        return row && row->unreadCount == 1;
      },
      10s))
      << "the unread count did not arrive";
  EXPECT_EQ(listRequests(), listed) << "the activity patched the row without asking for the list again";
  EXPECT_EQ(listedRow(container, groupId)->lastMessageText, u"Rehearsal at 7"_s);
  EXPECT_TRUE(spinUntil(
      [container, badgeBefore] { return container->read(homeChatsBadgeProvider).count == badgeBefore + 1; },
      5s))
      << "the badge did not count the new message";

  std::shared_ptr<ChatRepository> annRepo = repositoryOf(ann);
  runTask(annRepo->markRead(groupId, *sent.id));
  EXPECT_TRUE(spinUntil(
      [container, groupId] {
        const auto row = listedRow(container, groupId);
        return row && row->unreadCount == 0;
      },
      10s))
      << "the read did not clear the row";
  EXPECT_TRUE(spinUntil(
      [container, badgeBefore] { return container->read(homeChatsBadgeProvider).count == badgeBefore; }, 5s))
      << "the badge still counts the read message";
}

}  // namespace
}  // namespace halvoren
