// pollTaskChatEnsure: waits for the chat of a task to appear after the server was asked to create it. It
// nudges the pull sync once, then calls `fetch` (which reads the task's chat id, none while there is none)
// 1 s after the start and every 2 s after that, at most eight times (the last at 15 s), and gives the first
// chat id found; none when time runs out or `keepGoing` says the caller no longer wants the result (checked
// before and after each fetch).
//
//   std::optional<qint64> chatId = co_await pollTaskChatEnsure(
//       clock, [repo, key] { return repo->taskChatId(key); }, [alive] { return bool(alive); },
//       [sync] { sync->nudge(); });
//
// A failure of `fetch` ends the poll with that failure. The clock must outlive the poll. UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

QCoro::Task<std::optional<qint64>> pollTaskChatEnsure(
    std::shared_ptr<foundation::Clock> clock, std::function<QCoro::Task<std::optional<qint64>>()> fetch,
    std::function<bool()> keepGoing, std::function<void()> nudge);

}  // namespace halvoren
