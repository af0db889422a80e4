// How start-up and quit handle the credential store: the fallback to memory when the system's store cannot be
// used, the record of signed-out sessions, an install id that arrives after its boot leg gave up, and the
// bounded drain of writes in flight at quit.
//
//   auto storage = makeAppSecureStorage(ports.secureStorage, breadcrumbs, scope->containerSlot);
//   auto signedOut = std::make_shared<SignedOutSessions>(signedOutSessionsPath(ports.databaseOptions));
//   if (!boot.installId) foundation::spawn(adoptLateInstallId(installId, {api, refresh}, versionHeader), …);
//   …
//   drainCredentialStoreAtQuit(*scope, kCredentialDrainLimit);   // after the event loop has returned
//
// UI thread only.
#pragma once

#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/platform/install_id.h"
#include "app/core/platform/secure/secure_token_store.h"
#include "app/core/storage/db/app_database_options.h"
#include "app/main/start_up_scope.h"

#include "foundation/async/duration.h"
#include "foundation/http/http_client.h"
#include "foundation/ports/fallback_secure_storage.h"

#include "foundation/async/task.h"

#include <chrono>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

inline constexpr foundation::Duration kCredentialDrainLimit = std::chrono::seconds(3);

// The system's storage behind a fallback to memory. The first failure prints its cause ("[SecureStorage] …"),
// adds an "auth" breadcrumb with it, and raises the credential store notice once the container exists
// (start-up raises it itself when the fallback came before).
std::shared_ptr<foundation::FallbackSecureStorage> makeAppSecureStorage(
    std::shared_ptr<foundation::SecureStorage> system, std::shared_ptr<BreadcrumbBuffer> breadcrumbs,
    std::shared_ptr<ContainerSlot> slot);

// "<support directory>/signed-out-sessions"; empty when the platform has no support directory.
QString signedOutSessionsPath(const AppDatabaseOptions& options);

// Waits for the install id that the boot leg gave up on (a keyring prompt the user is still answering), then
// has every later request of `clients` carry it. A failure is printed and leaves the headers as they are.
QCoro::Task<> adoptLateInstallId(std::shared_ptr<InstallId> installId,
                                 QList<std::shared_ptr<foundation::HttpClient>> clients,
                                 std::optional<QString> versionHeader);

// Completes with true once the token store, the install id and the storage have finished every operation
// asked for before, or with false when `limit` passes first.
QCoro::Task<bool> drainCredentialWrites(foundation::Clock& clock,
                                        std::shared_ptr<SecureTokenStore> tokenStore,
                                        std::shared_ptr<InstallId> installId,
                                        std::shared_ptr<foundation::SecureStorage> storage,
                                        foundation::Duration limit);

// drainCredentialWrites on the scope's objects, run to its end in a local event loop; for the host once its
// event loop has returned. Prints when the limit passed.
bool drainCredentialStoreAtQuit(StartUpScope& scope, foundation::Duration limit);

}  // namespace halvoren
