// RecentSearchStore: the recent searches in the key-value table — "search.recent.queries" (a JSON array of
// strings) and "search.recent.entities" (a JSON array of item objects), newest first.
//
//   RecentSearchState s = co_await store->read();       // broken values read as empty lists
//   co_await store->writeQueries({u"budget"_s});
//   co_await store->clear();                            // the session reset
//
// Failures of the key-value object propagate to the caller (the controller ignores them). UI thread only;
// keeps the data access object alive.
#pragma once

#include "app/core/search/recent/recent_search_state.h"

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

class KvDao;

class RecentSearchStore {
 public:
  static inline const QString kQueriesKey = QStringLiteral("search.recent.queries");
  static inline const QString kEntitiesKey = QStringLiteral("search.recent.entities");

  explicit RecentSearchStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  QCoro::Task<RecentSearchState> read();
  QCoro::Task<> writeQueries(QStringList queries);
  QCoro::Task<> writeEntities(QList<RecentSearchEntity> entities);
  QCoro::Task<> clear();

  // The decoding of the stored texts (absent, malformed or non-array values give empty lists).
  static QStringList decodeQueries(const std::optional<QString>& text);
  static QList<RecentSearchEntity> decodeEntities(const std::optional<QString>& text);

 private:
  std::shared_ptr<KvDao> kv_;
};

std::shared_ptr<RecentSearchStore> recentSearchStore(foundation::Ref& ref);

extern const foundation::Provider<std::shared_ptr<RecentSearchStore>> recentSearchStoreProvider;

}  // namespace halvoren
