// secureStorageProvider: the application's one secure credential storage.
//
// Every secure entry of the client (tokens, install id, flags) lives in this one storage, so that a wipe
// after unreadable data empties all of them at once. Tests override it with a FakeSecureStorage.
//
//   auto storage = ref.watch(secureStorageProvider);
//
// Kept alive for the container's life. UI thread only.
#pragma once
#include <memory>
#include "foundation/di/provider.h"
#include "foundation/ports/qt_secure_storage.h"

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<foundation::SecureStorage>> secureStorageProvider;

}  // namespace halvoren
