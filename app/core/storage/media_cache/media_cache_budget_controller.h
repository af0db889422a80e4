// MediaCacheBudgetController: the user's media cache budget, in memory and in the key-value table.
//
// It starts with the defaults and loads the stored budget in the background; a setter that runs before the
// load finishes wins (the load is then dropped). Each setter changes the state first, then writes its row: a
// value equal to the default removes the row, an absent one writes "off".
//
//   auto budget = container.read(mediaCacheBudgetControllerProvider);             // MediaCacheBudget
//   co_await container.read(mediaCacheBudgetControllerProvider.notifier())->setTtl(std::chrono::days(7));
//
// Setters refuse (MediaCacheBudgetArgumentError, nothing changed) a size limit under 1 byte and a time to
// live under one day: either would empty the whole cache at every trim. A write failure reaches the caller;
// the new value stays in memory. UI thread only.
#pragma once

#include "app/core/storage/media_cache/media_cache_budget.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

class KvDao;

// Reads the three budget keys with one getMany.
QCoro::Task<MediaCacheBudget> loadMediaCacheBudget(std::shared_ptr<KvDao> kvDao);

class MediaCacheBudgetController : public foundation::StateNotifier<MediaCacheBudget> {
 public:
  explicit MediaCacheBudgetController(std::shared_ptr<KvDao> kvDao);
  explicit MediaCacheBudgetController(foundation::Ref& ref);

  QCoro::Task<> setMaxBytes(std::optional<qint64> bytes);
  QCoro::Task<> setVideoMaxBytes(std::optional<qint64> bytes);
  QCoro::Task<> setTtl(std::optional<std::chrono::seconds> ttl);

 private:
  QCoro::Task<> loadStored(int generation);
  QCoro::Task<> writeRow(QString key, std::optional<QString> value);

  std::shared_ptr<KvDao> kv_;
  int generation_ = 0;
};

extern const foundation::NotifierProvider<MediaCacheBudgetController> mediaCacheBudgetControllerProvider;

}  // namespace halvoren
