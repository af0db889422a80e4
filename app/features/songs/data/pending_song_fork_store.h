// PendingSongForkStore: per song, the id of a church arrangement the lyrics editor saved but could not make
// the church's default, so that the next save patches it instead of forking another copy.
//
//   auto forks = ref.read(pendingSongForkStoreProvider);
//   std::optional<qint64> pending = co_await forks->read(slug);
//   co_await forks->remember(slug, failed.arrangement().id);
//   co_await forks->forget(slug);                            // after a save that went through
//
// The key-value form keeps "songs:pendingFork:<slug>" = the id in decimal; a text that is no integer reads
// as none. Failures of the table reach the caller. UI thread.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

class PendingSongForkStore {
 public:
  virtual ~PendingSongForkStore() = default;
  virtual QCoro::Task<std::optional<qint64>> read(QString slug) = 0;
  virtual QCoro::Task<> remember(QString slug, qint64 arrangementId) = 0;
  virtual QCoro::Task<> forget(QString slug) = 0;
};

class InMemoryPendingSongForkStore final : public PendingSongForkStore {
 public:
  QCoro::Task<std::optional<qint64>> read(QString slug) override;
  QCoro::Task<> remember(QString slug, qint64 arrangementId) override;
  QCoro::Task<> forget(QString slug) override;

 private:
  QHash<QString, qint64> ids_;
};

class KvDaoPendingSongForkStore final : public PendingSongForkStore {
 public:
  explicit KvDaoPendingSongForkStore(std::shared_ptr<KvDao> kv);
  // "songs:pendingFork:" + the slug unchanged.
  static QString keyOf(const QString& slug);
  QCoro::Task<std::optional<qint64>> read(QString slug) override;
  QCoro::Task<> remember(QString slug, qint64 arrangementId) override;
  QCoro::Task<> forget(QString slug) override;

 private:
  std::shared_ptr<KvDao> kv_;
};

// Keep-alive; an InMemoryPendingSongForkStore unless start-up overrides it.
extern const foundation::Provider<std::shared_ptr<PendingSongForkStore>> pendingSongForkStoreProvider;
// The key-value store over the live database; start-up overrides pendingSongForkStoreProvider with it.
std::shared_ptr<PendingSongForkStore> makeKvDaoPendingSongForkStore(foundation::Ref& ref);

}  // namespace halvoren
