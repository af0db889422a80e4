// StartUpScope: what start-up creates and what must live as long as the process — the breadcrumb buffer, the
// database as first created, the secure storage, the token store, the install id, the dependency container,
// and the subscriptions of the boot steps that keep their services alive.
//
//   std::shared_ptr<StartUpScope> scope = co_await runStartUp(std::move(ports));
//   foundation::ProviderContainer& container = *scope->container;   // handed to the root view
//
// The callbacks that start-up gives the HTTP layer reach the container through `containerSlot`, which is set
// exactly once, right after the container is created (no request is sent and no boot step runs before).
// UI thread only. The host keeps the scope until the process ends; nothing disposes the container earlier.
#pragma once

#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/platform/install_id.h"
#include "app/core/platform/secure/secure_token_store.h"
#include "app/core/platform/secure/signed_out_sessions.h"

#include "foundation/di/provider_container.h"
#include "foundation/ports/secure_storage.h"
#include "foundation/reactive/subscription.h"

#include <memory>
#include <vector>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AppDatabase;

// Where the container will be, for callbacks created before it.
struct ContainerSlot {
  foundation::ProviderContainer* container = nullptr;
};

struct StartUpScope {
  std::shared_ptr<foundation::Clock> clock;
  std::shared_ptr<BreadcrumbBuffer> breadcrumbs;
  std::shared_ptr<AppDatabase> firstDatabase;
  // The system's secure storage behind its fallback to memory: the one every secure entry goes through.
  std::shared_ptr<foundation::SecureStorage> secureStorage;
  std::shared_ptr<SignedOutSessions> signedOut;
  std::shared_ptr<SecureTokenStore> tokenStore;
  std::shared_ptr<InstallId> installId;
  std::shared_ptr<ContainerSlot> containerSlot = std::make_shared<ContainerSlot>();
  std::unique_ptr<foundation::ProviderContainer> container;
  // Subscriptions of the steps marked kept alive; never closed while the process runs.
  std::vector<foundation::Subscription> keptAlive;

  ~StartUpScope() {
    // The subscriptions belong to the container: end them first.
    keptAlive.clear();
    containerSlot->container = nullptr;
    container.reset();
  }
};

}  // namespace halvoren
