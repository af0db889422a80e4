#include "app/features/share_receive/application/share_task_chat.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/timer.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

// A local task whose server id the test sets at a moment of virtual time.
struct ServerIdSource {
  foundation::StateNotifier<std::optional<qint64>> serverId{std::nullopt};
  int listeners = 0;

  TaskServerIdListen listen() {
    return [this](const QString&, std::function<void(std::optional<qint64>)> onServerId) {
      ++listeners;
      return serverId.addListener([onServerId](const auto&, const auto& next) { onServerId(next); },
                                  /*fireImmediately=*/true);
    };
  }
};

TEST(AwaitTaskServerIdTest, FinishesWithTheServerIdOrWithNoneAfterFifteenSeconds) {
  const struct {
    const char* name;
    std::optional<foundation::Duration> idAfter;
    std::optional<qint64> expected;
    foundation::Duration finishedAt;
  } cases[] = {
      {"known at once", 0ms, 42, 0ms},
      {"after 3 s", 3s, 42, 3s},
      {"just before the limit", 14999ms, 42, 14999ms},
      {"never", std::nullopt, std::nullopt, 15s},
      {"after the limit", 16s, std::nullopt, 15s},
  };
  for (const auto& c : cases) {
    foundation::FakeClock clock;
    auto shared = std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {});
    ServerIdSource source;
    if (c.idAfter == 0ms) source.serverId.setState(42);
    foundation::Timer arrival;
    if (c.idAfter && *c.idAfter > 0ms) {
      arrival = clock.singleShot(*c.idAfter, [&source] { source.serverId.setState(42); });
    }
    int nudges = 0;
    foundation::SharedFuture<std::optional<qint64>> wait(awaitTaskServerId(
        source.listen(), u"l:1"_s, [&nudges] { ++nudges; }, shared));
    const foundation::Duration start = clock.elapsed();
    while (!wait.isReady() && clock.advanceToNextTimer()) {
    }
    clock.flushMicrotasks();
    ASSERT_TRUE(wait.isReady()) << c.name;
    const foundation::Duration finished = clock.elapsed() - start;
    EXPECT_EQ(wait.result(), c.expected) << c.name;
    EXPECT_EQ(nudges, 1) << c.name;
    EXPECT_FALSE(source.serverId.hasListeners()) << c.name << ": still listening";
    EXPECT_EQ(clock.pendingTimerCount(), c.idAfter && *c.idAfter > 15s ? 1 : 0) << c.name << ": timer left";
    EXPECT_EQ(finished, c.finishedAt) << c.name;
  }
}

QCoro::Task<std::optional<qint64>> chatAnswer(std::optional<qint64> id) { co_return id; }
QCoro::Task<std::optional<qint64>> chatFailure(qint64) {
  throw std::runtime_error("HTTP 500");
  co_return std::nullopt;
}

TEST(ResolveShareTaskChatTest, OutcomeForEachWayTheWaitEnds) {
  const struct {
    const char* name;
    bool online;
    std::optional<QString> localKey;
    std::optional<qint64> serverId;
    std::optional<qint64> chatId;
    bool chatFails;
    ShareTaskChatOutcome expected;
    int serverIdWaits;
  } cases[] = {
      {"offline", false, u"l:1"_s, 42, 7, false, ShareTaskChatUnavailable{}, 0},
      {"no local key", true, std::nullopt, 42, 7, false, ShareTaskChatUnavailable{}, 0},
      {"no server id", true, u"l:1"_s, std::nullopt, 7, false, ShareTaskChatUnavailable{}, 1},
      {"no chat", true, u"l:1"_s, 42, std::nullopt, false, ShareTaskChatUnavailable{42}, 1},
      {"chat request fails", true, u"l:1"_s, 42, std::nullopt, true, ShareTaskChatUnavailable{42}, 1},
      {"ready", true, u"l:1"_s, 42, 7, false, ShareTaskChatReady{7}, 1},
  };
  for (const auto& c : cases) {
    int waits = 0;
    ShareTaskServerIdWait wait = [&waits, id = c.serverId](QString) {
      ++waits;
      return chatAnswer(id);
    };
    ShareTaskChatIdOf chat = [fails = c.chatFails, id = c.chatId](qint64 serverId) {
      return fails ? chatFailure(serverId) : chatAnswer(id);
    };
    const ShareTaskChatOutcome outcome =
        foundation::testing::runTask(resolveShareTaskChat(wait, chat, c.localKey, c.online));
    EXPECT_EQ(outcome, c.expected) << c.name;
    EXPECT_EQ(waits, c.serverIdWaits) << c.name;
  }
}

}  // namespace
}  // namespace halvoren
