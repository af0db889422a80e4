#include "app/features/share_receive/application/share_task_chat.h"

#include "app/features/tasks/application/task_card_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/completer.h"

namespace halvoren {

QCoro::Task<ShareTaskChatOutcome> resolveShareTaskChat(ShareTaskServerIdWait waitServerId,
                                                       ShareTaskChatIdOf chatIdOf,
                                                       std::optional<QString> localKey, bool online) {
  if (!online || !localKey) co_return ShareTaskChatUnavailable{};
  std::optional<qint64> serverId;
  try {
    serverId = co_await waitServerId(*localKey);
    if (!serverId) co_return ShareTaskChatUnavailable{};
    const std::optional<qint64> chatId = co_await chatIdOf(*serverId);
    if (!chatId) co_return ShareTaskChatUnavailable{serverId};
    co_return ShareTaskChatReady{*chatId};
  } catch (const std::exception&) {
  }
  co_return ShareTaskChatUnavailable{serverId};
}

QCoro::Task<std::optional<qint64>> awaitTaskServerId(TaskServerIdListen listen, QString localKey,
                                                     std::function<void()> nudge,
                                                     std::shared_ptr<foundation::Clock> clock) {
  foundation::Completer<std::optional<qint64>> done;
  foundation::Subscription subscription = listen(localKey, [done](std::optional<qint64> serverId) mutable {
    if (serverId) done.tryComplete(serverId);
  });
  if (nudge) nudge();
  foundation::Timer timeout =
      clock->singleShot(kShareTaskServerIdWait, [done]() mutable { done.tryComplete(std::nullopt); });
  auto finished = done.future();
  const std::optional<qint64> serverId = co_await finished;
  subscription.cancel();
  timeout.cancel();
  co_return serverId;
}

TaskServerIdListen taskServerIdListenOf(foundation::ProviderContainer& container) {
  return [&container](const QString& localKey, std::function<void(std::optional<qint64>)> onServerId) {
    return container.listen(
        taskCardDetailProvider(localKey),
        [onServerId](const auto&, const foundation::AsyncValue<std::optional<TaskDetail>>& next) {
          const std::optional<TaskDetail>* detail = next.valueOrNull();
          if (detail && *detail && (*detail)->serverId) onServerId((*detail)->serverId);
        },
        /*fireImmediately=*/true);
  };
}

const foundation::Provider<ShareTaskChatFetcher> shareTaskChatFetcherProvider =
    foundation::Provider<ShareTaskChatFetcher>::keepAlive(
        QStringLiteral("shareTaskChatFetcherProvider"),
        [](foundation::Ref&) { return ShareTaskChatFetcher(); });

}  // namespace halvoren
