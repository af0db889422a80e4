// PasswordNudgeStore: the local counters behind the password nudge, kept in the key-value table under
// "password_nudge." keys (so the session reset, which clears the whole table, starts them afresh).
//
//   auto store = ref.watch(passwordNudgeStoreProvider);
//   PasswordNudgeRecord r = co_await store->registerSession(clock->nowMs());   // counts this session
//   co_await store->markPromptShown(nowMs);
//
// The rows are a prompt's counters (KvPromptCounters) and whether a nudge is owed at once (priority pending,
// "1" only): unparsable stored values count as missing (counts 0, times none). The writes of one operation run one after
// another in the order listed. Kept alive; UI thread only.
#pragma once

#include "app/core/storage/db/daos/kv/kv_prompt_counters.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

struct PasswordNudgeRecord : PromptCounts {
  bool priorityPending = false;
  bool operator==(const PasswordNudgeRecord&) const = default;
};

class PasswordNudgeStore {
 public:
  static inline const QString kSessions = QStringLiteral("password_nudge.sessions");
  static inline const QString kFirstSeenMs = QStringLiteral("password_nudge.first_seen_ms");
  static inline const QString kLastPromptMs = QStringLiteral("password_nudge.last_prompt_ms");
  static inline const QString kPromptCount = QStringLiteral("password_nudge.prompt_count");
  static inline const QString kDone = QStringLiteral("password_nudge.done");
  static inline const QString kPriorityPending = QStringLiteral("password_nudge.priority_pending");

  explicit PasswordNudgeStore(std::shared_ptr<KvDao> kv)
      : kv_(kv), counters_(std::move(kv), QStringLiteral("password_nudge.")) {}

  // The six rows in one query.
  QCoro::Task<PasswordNudgeRecord> read();
  // Counts a session (and the first one's time); answers the record as it now stands.
  QCoro::Task<PasswordNudgeRecord> registerSession(qint64 nowMs);
  QCoro::Task<> markPromptShown(qint64 nowMs);
  QCoro::Task<> markDone();
  QCoro::Task<> clearPriority();
  QCoro::Task<> markPriorityPending();

 private:
  std::shared_ptr<KvDao> kv_;
  KvPromptCounters counters_;
};

extern const foundation::Provider<std::shared_ptr<PasswordNudgeStore>> passwordNudgeStoreProvider;

}  // namespace halvoren
