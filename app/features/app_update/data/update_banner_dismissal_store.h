// UpdateBannerDismissalStore: the release key of the last release the user closed the update banner for,
// kept in the key-value row "update.dismissedRelease".
//
//   auto store = container.read(updateBannerDismissalStoreProvider);
//   std::optional<QString> key = co_await store->read();   // none when absent or empty
//   co_await store->write(u"58"_s);
//
// Failures of the table reach the caller. UI thread only; keeps the data access object alive (the provider
// for the container's life).
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

class UpdateBannerDismissalStore {
 public:
  static constexpr const char* kKey = "update.dismissedRelease";

  explicit UpdateBannerDismissalStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}
  // None when absent or empty.
  QCoro::Task<std::optional<QString>> read();
  QCoro::Task<> write(QString releaseKey);

 private:
  std::shared_ptr<KvDao> kv_;
};

extern const foundation::Provider<std::shared_ptr<UpdateBannerDismissalStore>>
    updateBannerDismissalStoreProvider;

}  // namespace halvoren
