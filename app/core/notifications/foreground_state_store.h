// ForegroundStateStore: mirrors which chat is on screen into the key-value table — "notif.fg_chat_id" (the
// chat id in decimal, removed when none) and "notif.fg_at_ms" (the time of the write, ms since the epoch).
// Nothing in this client reads them back; they are kept for the platform's notification extension.
//
//   co_await store->write(gate.activeChatId);
//
// Database failures reach the caller. UI thread only.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

inline const QString foregroundChatIdKey = QStringLiteral("notif.fg_chat_id");
inline const QString foregroundAtMsKey = QStringLiteral("notif.fg_at_ms");

class ForegroundStateStore {
 public:
  ForegroundStateStore(std::shared_ptr<KvDao> kv, std::shared_ptr<foundation::Clock> clock)
      : kv_(std::move(kv)), clock_(std::move(clock)) {}

  QCoro::Task<> write(std::optional<qint64> activeChatId);

 private:
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<foundation::Clock> clock_;
};

}  // namespace halvoren
