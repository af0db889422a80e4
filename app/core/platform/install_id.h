// InstallId: the random id that tells this installation apart, created once and kept in secure storage.
//
// The text of a UUID version 4 in its 36-character lower-case form, under "device.install_id". Creation is
// single-flight: concurrent first calls read the storage once and never create two ids. The id is never
// changed once stored; only a wipe of the whole secure storage removes it (the next start makes a new one).
//
//   auto installId = std::make_shared<InstallId>(storage);
//   QString id = co_await installId->getOrCreate();   // throws SecureStorageError when storage fails
//
// UI thread only. The install id is a secret of the device: never print it. Must outlive its calls.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include "foundation/async/async_mutex.h"
#include "foundation/ports/secure_storage.h"

namespace halvoren {

class InstallId {
 public:
  using UuidGenerator = std::function<QString()>;

  // `generate` defaults to a random UUID version 4 (QUuid::createUuid).
  explicit InstallId(std::shared_ptr<foundation::SecureStorage> storage, UuidGenerator generate = {});

  QCoro::Task<QString> getOrCreate();
  // Completes once the calls begun before it have finished (their id written or their failure known).
  QCoro::Task<> flush();
  // The id once a call has read or created it; none before.
  const std::optional<QString>& cached() const { return cached_; }

 private:
  std::shared_ptr<foundation::SecureStorage> storage_;
  UuidGenerator generate_;
  foundation::AsyncMutex lock_;
  std::optional<QString> cached_;
};

}  // namespace halvoren
