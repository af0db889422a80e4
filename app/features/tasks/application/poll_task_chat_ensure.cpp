#include "app/features/tasks/application/poll_task_chat_ensure.h"

#include "foundation/async/clock.h"

namespace halvoren {

using namespace std::chrono_literals;

QCoro::Task<std::optional<qint64>> pollTaskChatEnsure(
    std::shared_ptr<foundation::Clock> clock, std::function<QCoro::Task<std::optional<qint64>>()> fetch,
    std::function<bool()> keepGoing, std::function<void()> nudge) {
  nudge();
  foundation::Duration delay = 1s;
  foundation::Duration elapsed = 0ms;
  while (elapsed < 15s) {
    co_await clock->delay(delay);
    elapsed += delay;
    if (!keepGoing()) co_return std::nullopt;
    const std::optional<qint64> chatId = co_await fetch();
    if (!keepGoing()) co_return std::nullopt;
    delay = 2s;
    if (chatId) co_return chatId;
  }
  co_return std::nullopt;
}

}  // namespace halvoren
