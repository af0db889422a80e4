#include "app/core/storage/media_cache/media_cache_budget_controller.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

namespace halvoren {

namespace {
constexpr qint64 kDaySeconds = 86400;
}  // namespace

QCoro::Task<MediaCacheBudget> loadMediaCacheBudget(std::shared_ptr<KvDao> kvDao) {
  const QStringList keys = mediaCacheBudgetKeys();
  QMap<QString, QString> rows = co_await kvDao->getMany(QSet<QString>(keys.begin(), keys.end()));
  co_return mediaCacheBudgetFromKvMap(rows);
}

MediaCacheBudgetController::MediaCacheBudgetController(std::shared_ptr<KvDao> kvDao)
    : StateNotifier(MediaCacheBudget{}), kv_(std::move(kvDao)) {
  foundation::spawn(loadStored(generation_), QStringLiteral("[MediaCacheBudget]"));
}

MediaCacheBudgetController::MediaCacheBudgetController(foundation::Ref& ref)
    : MediaCacheBudgetController(ref.watch(kvDaoProvider)) {}

QCoro::Task<> MediaCacheBudgetController::loadStored(int generation) {
  auto alive = lifetimeToken();
  auto kv = kv_;
  std::optional<MediaCacheBudget> stored;
  try {
    stored = co_await loadMediaCacheBudget(kv);
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[MediaCacheBudget] load failed: ") + QString::fromUtf8(e.what()));
  }
  if (!alive || !stored || generation != generation_) co_return;
  setState(*stored);
}

QCoro::Task<> MediaCacheBudgetController::writeRow(QString key, std::optional<QString> value) {
  auto kv = kv_;
  if (value) {
    co_await kv->setString(key, *value);
  } else {
    co_await kv->remove(key);
  }
}

QCoro::Task<> MediaCacheBudgetController::setMaxBytes(std::optional<qint64> bytes) {
  if (bytes && *bytes < 1)
    throw MediaCacheBudgetArgumentError(QStringLiteral("A cache size limit must be positive"));
  ++generation_;
  setState(state().withMaxBytes(bytes));
  std::optional<QString> row;
  if (!bytes) {
    row = QStringLiteral("off");
  } else if (*bytes != MediaCacheBudget::defaultMaxBytes) {
    row = QString::number(*bytes);
  }
  co_await writeRow(mediaCacheMaxBytesKey, row);
}

QCoro::Task<> MediaCacheBudgetController::setVideoMaxBytes(std::optional<qint64> bytes) {
  ++generation_;
  setState(state().withVideoMaxBytes(bytes));
  std::optional<QString> row;
  if (!bytes) {
    row = QStringLiteral("off");
  } else if (*bytes != MediaCacheBudget::defaultVideoMaxBytes) {
    row = QString::number(*bytes);
  }
  co_await writeRow(mediaCacheVideoMaxBytesKey, row);
}

QCoro::Task<> MediaCacheBudgetController::setTtl(std::optional<std::chrono::seconds> ttl) {
  if (ttl && ttl->count() < kDaySeconds) {
    throw MediaCacheBudgetArgumentError(QStringLiteral("A cache time to live must be at least one day"));
  }
  ++generation_;
  setState(state().withTtl(ttl));
  std::optional<QString> row;
  if (!ttl) {
    row = QStringLiteral("off");
  } else if (*ttl != MediaCacheBudget::defaultTtl) {
    row = QString::number(ttl->count() / kDaySeconds);
  }
  co_await writeRow(mediaCacheTtlDaysKey, row);
}

const foundation::NotifierProvider<MediaCacheBudgetController> mediaCacheBudgetControllerProvider =
    foundation::NotifierProvider<MediaCacheBudgetController>::keepAlive(
        QStringLiteral("mediaCacheBudgetControllerProvider"));

}  // namespace halvoren
