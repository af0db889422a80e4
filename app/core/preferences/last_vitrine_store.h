// LastVitrineStore: the last church showcase a visitor opened, so that the splash screen can bring a
// signed-out visitor back to it and the welcome screen can offer "Return to …".
//
//   co_await store->save(u"grace"_s, u"Grace Church"_s);
//   std::optional<VitrineMemory> last = co_await store->readWithName();   // {name, slug}
//
// Two key-value rows: "vitrine.last_slug" and "vitrine.last_name". A slug without a name is valid (the slug
// stands in for the name). Failures of the key-value table reach the caller; a failure in the first of two
// writes leaves the second undone. UI thread only.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <memory>
#include <optional>

namespace halvoren {

struct VitrineMemory {
  QString name;
  QString slug;
  bool operator==(const VitrineMemory&) const = default;
};

class LastVitrineStore {
 public:
  explicit LastVitrineStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  QCoro::Task<std::optional<QString>> read();
  QCoro::Task<std::optional<VitrineMemory>> readWithName();
  QCoro::Task<> save(QString slug, QString name);
  QCoro::Task<> clear();

 private:
  std::shared_ptr<KvDao> kv_;
};

extern const foundation::Provider<std::shared_ptr<LastVitrineStore>> lastVitrineStoreProvider;

QCoro::Task<std::optional<VitrineMemory>> loadLastVitrine(foundation::Ref ref);

extern const foundation::FutureProvider<std::optional<VitrineMemory>> lastVitrineProvider;

}  // namespace halvoren
