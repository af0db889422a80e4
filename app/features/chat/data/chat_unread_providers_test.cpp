// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_unread_providers.h"

#include "app/features/chat/data/chat_repository_test_support.h"
#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/app_lifecycle_source.h"

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

class ChatUnreadBreakdownProviderTest : public testing::ChatRepositoryTestBase {
 protected:
  void SetUp() override {
    ChatRepositoryTestBase::SetUp();
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        chatRepositoryProvider.overrideWithValue(repo),
        appLifecycleSourceProvider.overrideWithValue(lifecycle),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)),
    });
    transport->setResponder([this](const foundation::TransportRequest&) {
      ++fetches;
      return ok(envelope(
          {{"total", total}, {"byWorkspace", Json::array({{{"workspaceId", 12}, {"unread", total}}})}}));
    });
    watching = container->listen(chatUnreadBreakdownProvider, [](const auto&, const auto&) {});
  }
  void TearDown() override {
    watching = {};
    container.reset();
  }

  // The value once the current fetch has settled: the breakdown, none for a failed fetch.
  std::optional<ChatUnreadBreakdown> settled() {
    return foundation::testing::runTask(container->future(chatUnreadBreakdownProvider));
  }
  void report(AppLifecycleState state) {
    lifecycle->report(state);
    foundation::drainMicrotasks();
  }

  std::shared_ptr<foundation::FakeAppLifecycleSource> lifecycle =
      std::make_shared<foundation::FakeAppLifecycleSource>(AppLifecycleState::resumed);
  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription watching;
  int fetches = 0;
  qint64 total = 3;
};

TEST_F(ChatUnreadBreakdownProviderTest, FetchesAgainWhenTheAppComesBackAndWhenTheSessionChanges) {
  ASSERT_EQ(settled(), (ChatUnreadBreakdown{3, {{12, 3}}}));
  EXPECT_EQ(fetches, 1);

  total = 5;
  report(AppLifecycleState::paused);
  report(AppLifecycleState::resumed);
  EXPECT_EQ(settled(), (ChatUnreadBreakdown{5, {{12, 5}}}));
  EXPECT_GE(fetches, 2) << "coming back to the foreground fetches again";

  const int before = fetches;
  total = 0;
  container->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"15"_s));
  foundation::drainMicrotasks();
  EXPECT_EQ(settled(), (ChatUnreadBreakdown{0, {}}));
  EXPECT_EQ(fetches, before + 1) << "a workspace switch fetches again";
}

TEST_F(ChatUnreadBreakdownProviderTest, AFailedFetchIsNoneRatherThanAnError) {
  settled();
  transport->setResponder([](const foundation::TransportRequest&) { return refusal(503, "UNAVAILABLE"); });
  container->invalidate(chatUnreadBreakdownProvider);
  EXPECT_EQ(settled(), std::nullopt);
  EXPECT_FALSE(container->read(chatUnreadBreakdownProvider).hasError());
}

}  // namespace
}  // namespace halvoren
