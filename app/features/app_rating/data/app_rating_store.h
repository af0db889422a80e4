// AppRatingStore: the local bookkeeping of the rating prompt, kept in the key-value table under "app_rating."
// keys (the session reset clears the whole table, so a new user starts afresh).
//
//   auto store = ref.watch(appRatingStoreProvider);
//   AppRatingRecord r = co_await store->registerSession(clock->nowMs());   // counts this session
//   co_await store->markPromptShown(nowMs);
//
// The rows are a prompt's counters (KvPromptCounters): a missing or unreadable one counts as none or 0;
// nothing fails but the database itself. The writes of one operation run one after another in the order listed. Kept
// alive; UI thread only.
#pragma once

#include "app/core/storage/db/daos/kv/kv_prompt_counters.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

using AppRatingRecord = PromptCounts;

class AppRatingStore {
 public:
  static inline const QString kSessions = QStringLiteral("app_rating.sessions");
  static inline const QString kFirstSeenMs = QStringLiteral("app_rating.first_seen_ms");
  static inline const QString kLastPromptMs = QStringLiteral("app_rating.last_prompt_ms");
  static inline const QString kPromptCount = QStringLiteral("app_rating.prompt_count");
  static inline const QString kDone = QStringLiteral("app_rating.done");

  explicit AppRatingStore(std::shared_ptr<KvDao> kv)
      : kv_(kv), counters_(std::move(kv), QStringLiteral("app_rating.")) {}

  // The five rows in one query.
  QCoro::Task<AppRatingRecord> read();
  // Counts a session (and, the first time, its time); answers the record as it now stands.
  QCoro::Task<AppRatingRecord> registerSession(qint64 nowMs);
  QCoro::Task<> markPromptShown(qint64 nowMs);
  QCoro::Task<> markDone();

 private:
  std::shared_ptr<KvDao> kv_;
  KvPromptCounters counters_;
};

extern const foundation::Provider<std::shared_ptr<AppRatingStore>> appRatingStoreProvider;

}  // namespace halvoren
