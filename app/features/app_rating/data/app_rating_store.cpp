#include "app/features/app_rating/data/app_rating_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"

using namespace Qt::StringLiterals;

namespace halvoren {

QCoro::Task<AppRatingRecord> AppRatingStore::read() {
  auto kv = kv_;
  const KvPromptCounters counters = counters_;
  co_return counters.parse(co_await kv->getMany(counters.keys()));
}

QCoro::Task<AppRatingRecord> AppRatingStore::registerSession(qint64 nowMs) {
  const KvPromptCounters counters = counters_;
  co_return co_await counters.registerSession(co_await read(), nowMs);
}

QCoro::Task<> AppRatingStore::markPromptShown(qint64 nowMs) {
  const KvPromptCounters counters = counters_;
  co_await counters.markPromptShown(co_await read(), nowMs);
}

QCoro::Task<> AppRatingStore::markDone() {
  const KvPromptCounters counters = counters_;
  co_await counters.markDone();
}

const foundation::Provider<std::shared_ptr<AppRatingStore>> appRatingStoreProvider =
    foundation::Provider<std::shared_ptr<AppRatingStore>>::keepAlive(
        u"appRatingStoreProvider"_s,
        [](foundation::Ref& ref) { return std::make_shared<AppRatingStore>(ref.watch(kvDaoProvider)); });

}  // namespace halvoren
