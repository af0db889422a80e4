#include "app/core/notifications/foreground_state_store.h"

#include "foundation/async/clock.h"

namespace halvoren {

QCoro::Task<> ForegroundStateStore::write(std::optional<qint64> activeChatId) {
  KvDao::Changes changes;
  changes.insert(foregroundAtMsKey, QString::number(clock_->nowMs()));
  changes.insert(foregroundChatIdKey,
                 activeChatId ? std::optional<QString>(QString::number(*activeChatId)) : std::nullopt);
  auto kv = kv_;
  co_await kv->applyMany(std::move(changes));
}

}  // namespace halvoren
