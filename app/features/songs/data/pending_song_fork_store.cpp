#include "app/features/songs/data/pending_song_fork_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<qint64>> InMemoryPendingSongForkStore::read(QString slug) {
  const auto it = ids_.constFind(slug);
  if (it == ids_.cend()) co_return std::nullopt;
  co_return *it;
}

QCoro::Task<> InMemoryPendingSongForkStore::remember(QString slug, qint64 arrangementId) {
  ids_.insert(slug, arrangementId);
  co_return;
}

QCoro::Task<> InMemoryPendingSongForkStore::forget(QString slug) {
  ids_.remove(slug);
  co_return;
}

KvDaoPendingSongForkStore::KvDaoPendingSongForkStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

QString KvDaoPendingSongForkStore::keyOf(const QString& slug) { return u"songs:pendingFork:"_s + slug; }

QCoro::Task<std::optional<qint64>> KvDaoPendingSongForkStore::read(QString slug) {
  const QString text = (co_await kv_->getString(keyOf(slug))).value_or(QString());
  bool ok = false;
  const qint64 id = text.toLongLong(&ok);
  if (!ok) co_return std::nullopt;
  co_return id;
}

QCoro::Task<> KvDaoPendingSongForkStore::remember(QString slug, qint64 arrangementId) {
  co_await kv_->setString(keyOf(slug), QString::number(arrangementId));
}

QCoro::Task<> KvDaoPendingSongForkStore::forget(QString slug) { co_await kv_->remove(keyOf(slug)); }

const foundation::Provider<std::shared_ptr<PendingSongForkStore>> pendingSongForkStoreProvider =
    foundation::Provider<std::shared_ptr<PendingSongForkStore>>::keepAlive(
        u"pendingSongForkStoreProvider"_s, [](foundation::Ref&) -> std::shared_ptr<PendingSongForkStore> {
          return std::make_shared<InMemoryPendingSongForkStore>();
        });

std::shared_ptr<PendingSongForkStore> makeKvDaoPendingSongForkStore(foundation::Ref& ref) {
  return std::make_shared<KvDaoPendingSongForkStore>(ref.watch(kvDaoProvider));
}

}  // namespace halvoren
