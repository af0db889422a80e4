#include "app/core/notifications/notification_providers.h"

#include "app/core/auth/auth_state_controller.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::AppLifecycleState;

using Rows = std::optional<QList<ChatRowSummary>>;

class TestRows : public foundation::StateNotifier<Rows> {
 public:
  TestRows() : StateNotifier(std::nullopt, foundation::NotifyPolicy::Always) {}
  void set(Rows rows) { setState(std::move(rows)); }
};
inline const auto testRowsProvider = foundation::NotifierProvider<TestRows>::keepAlive(u"testRowsProvider"_s);

struct ServerSide {
  std::optional<qint64> total = 12;
  int requests = 0;
  int snapshotClears = 0;
  std::shared_ptr<foundation::FakeClock> clock;
  foundation::Duration latency{0};
};

// The server counts as the request reaches it; the reply comes `latency` later.
QCoro::Task<std::optional<qint64>> fetchTotal(std::shared_ptr<ServerSide> server) {
  ++server->requests;
  const std::optional<qint64> counted = server->total;
  if (server->latency.count() > 0) co_await server->clock->delay(server->latency);
  co_return counted;
}

ChatRowSummary chat(qint64 id, qint64 unread, bool muted = false) {
  return ChatRowSummary{.id = id, .title = u"c"_s, .unreadCount = unread, .muted = muted};
}

class ServerUnreadRemainderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_->clock = clock_;
    auto server = server_;
    std::shared_ptr<foundation::Clock> clock = clock_;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(clock),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)),
        appLifecycleSourceProvider.overrideWithValue(lifecycle_),
        chatListRowsProvider.overrideWith([](foundation::Ref& ref) { return ref.watch(testRowsProvider); }),
        chatUnreadSourcesProvider.overrideWithValue(ChatUnreadSources{
            .fetchUnreadTotal = [server] { return fetchTotal(server); },
            // Rows read locally but not yet on the server are the chat subsystem's business; here the
            // visible part is the rows' own count.
            .serverSideVisibleUnread = [](const QList<ChatRowSummary>& rows) { return unreadTotalOf(rows); },
            .clearServerUnreadSnapshot = [server] { ++server->snapshotClears; },
        }),
    });
    subscription_ = container_->listen(
        serverUnreadRemainderProvider, [](const auto&, qint64) {}, true);
  }
  void TearDown() override {
    subscription_.cancel();
    container_.reset();
  }

  void setRows(QList<ChatRowSummary> rows) {
    container_->read(testRowsProvider.notifier())->set(std::move(rows));
    clock_->flushMicrotasks();
  }
  void setSession(AuthState state) {
    container_->read(authStateControllerProvider.notifier())->setState(std::move(state));
    clock_->flushMicrotasks();
  }
  qint64 remainder() { return container_->read(serverUnreadRemainderProvider); }
  qint64 badge() { return container_->read(chatsTabUnreadCountProvider); }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeAppLifecycleSource> lifecycle_ =
      std::make_shared<foundation::FakeAppLifecycleSource>(AppLifecycleState::resumed);
  std::shared_ptr<ServerSide> server_ = std::make_shared<ServerSide>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
};

TEST_F(ServerUnreadRemainderTest, RemainderIsTheServerTotalLessTheVisibleUnread) {
  setRows({chat(1, 3), chat(2, 2), chat(3, 40, true)});
  EXPECT_EQ(remainder(), 7);  // 12 − (3 + 2); the muted chat does not count
  EXPECT_EQ(container_->read(chatsTabUnreadCountProvider), 12);

  server_->total = 4;
  clock_->advance(3s);
  setRows({chat(1, 3), chat(2, 2)});
  EXPECT_EQ(remainder(), 0);  // never below 0

  server_->total = std::nullopt;
  clock_->advance(3s);
  setRows({chat(1, 0)});
  EXPECT_EQ(remainder(), 0) << "without a total the remainder keeps its value";
}

TEST_F(ServerUnreadRemainderTest, ListChangesAreThrottledToALeadingAndATrailingRequest) {
  for (int i = 0; i < 5; ++i) {
    setRows({chat(1, i)});
    clock_->advance(200ms);
  }
  EXPECT_EQ(server_->requests, 1);
  clock_->advance(3s - 1s);
  EXPECT_EQ(server_->requests, 2) << "one more when the window ends";

  clock_->advance(10s);
  EXPECT_EQ(server_->requests, 2) << "no request without a change";
  setRows({chat(1, 9)});
  EXPECT_EQ(server_->requests, 3) << "a change after the window is a new leading request";
}

TEST_F(ServerUnreadRemainderTest, SigningOutSetsZeroAtOnceAndDropsARunningRequest) {
  setRows({chat(1, 5)});
  ASSERT_EQ(remainder(), 7);

  server_->latency = 1s;
  server_->total = 50;
  clock_->advance(3s);
  setRows({chat(1, 5)});
  setSession(AuthState::unauthenticated());
  EXPECT_EQ(remainder(), 0);
  EXPECT_EQ(server_->snapshotClears, 1);
  clock_->advance(2s);
  EXPECT_EQ(remainder(), 0) << "the answer of a request started before the sign-out is discarded";
}

// The member reads a chat of 300 unread messages while the badge's request for the server's total is on its
// way: the server counted them before the read mark reached it, and its reply comes after the mark's (and
// after the throttle's window has ended). The badge ends at what the other chats hold, with the window in
// front all along and nothing else changing.
TEST_F(ServerUnreadRemainderTest, ReadingABusyChatWhileATotalIsOnItsWayEndsAtTheOtherChatsSum) {
  server_->total = 304;
  setRows({chat(1, 300), chat(2, 3), chat(3, 1)});
  ASSERT_EQ(badge(), 304);
  clock_->advance(5s);

  server_->latency = 3500ms;
  setRows({chat(1, 0), chat(2, 3), chat(3, 1)});  // read here: the row's count goes at once
  const int asked = server_->requests;
  clock_->advance(500ms);
  server_->total = 4;  // the read mark reaches the server, and its answer comes back
  container_->read(serverUnreadRemainderProvider.notifier())->readMarkAnswered();
  clock_->advance(3s);
  clock_->advance(20s);
  EXPECT_EQ(badge(), 4) << "the badge still counts the read chat: the total " << remainder()
                        << " beyond the rows came from before the read mark, after "
                        << server_->requests - asked << " request(s) since the read";
}

TEST_F(ServerUnreadRemainderTest, UnreadTotalOfIgnoresMutedChatsAndNegativeCounts) {
  EXPECT_EQ(unreadTotalOf({chat(1, 4), chat(2, -3), chat(3, 6, true), chat(4, 1)}), 5);
  EXPECT_EQ(unreadTotalOf({}), 0);
}

}  // namespace
}  // namespace halvoren
