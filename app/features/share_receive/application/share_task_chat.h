// The waits of the share-to-task flow, once the task has been created locally: for the task's server id (the
// task operations outbox sends it in the background), then for the chat of the task on the server.
//
//   ShareTaskChatOutcome o = co_await resolveShareTaskChat(waitServerId, chatIdOf, localKey, online);
//   std::optional<qint64> id = co_await awaitTaskServerId(taskServerIdListenOf(container), key, nudge, clock);
//
// awaitTaskServerId finishes with the first server id the task detail shows (its current value counts), or
// with none after kShareTaskServerIdWait; either way it stops listening and cancels its timer. The clock must
// outlive the wait. UI thread only.
#pragma once

#include "app/features/share_receive/domain/share_task_chat_outcome.h"

#include "foundation/async/duration.h"
#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

inline constexpr foundation::Duration kShareTaskServerIdWait = std::chrono::seconds(15);

using ShareTaskServerIdWait = std::function<QCoro::Task<std::optional<qint64>>(QString localKey)>;
using ShareTaskChatIdOf = std::function<QCoro::Task<std::optional<qint64>>(qint64 taskServerId)>;

// Offline or without a local key: unavailable without an id. Then the server id (none: unavailable without
// an id), then the chat (none: unavailable with the server id). A failure on the way is unavailable with the
// server id when it was already known.
QCoro::Task<ShareTaskChatOutcome> resolveShareTaskChat(ShareTaskServerIdWait waitServerId,
                                                       ShareTaskChatIdOf chatIdOf,
                                                       std::optional<QString> localKey, bool online);

// Subscribes to the server id of a local task; the callback may run at once with the current value.
using TaskServerIdListen = std::function<foundation::Subscription(
    const QString& localKey, std::function<void(std::optional<qint64> serverId)> onServerId)>;

QCoro::Task<std::optional<qint64>> awaitTaskServerId(TaskServerIdListen listen, QString localKey,
                                                     std::function<void()> nudge,
                                                     std::shared_ptr<foundation::Clock> clock);

// The server id of the task detail of `taskCardDetailProvider` in `container`.
TaskServerIdListen taskServerIdListenOf(foundation::ProviderContainer& container);

// The chat id of a task's server id for the share flow: asks the server for the task's chat and polls for it
// while `keepGoing` says the result is still wanted. Empty until the app's wiring fills it; an empty one
// finds no chat.
using ShareTaskChatFetcher = std::function<QCoro::Task<std::optional<qint64>>(
    foundation::ProviderContainer* container, qint64 taskServerId, std::function<bool()> keepGoing)>;
extern const foundation::Provider<ShareTaskChatFetcher> shareTaskChatFetcherProvider;

}  // namespace halvoren
