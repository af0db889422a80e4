#include "app/core/session/session_reset.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_invite_discovery.h"
#include "app/core/errors/error_providers.h"
#include "app/core/platform/secure/token_store.h"
#include "app/core/storage/db/daos/reset/local_data_reset_providers.h"
#include "app/core/storage/media_cache/media_autoload_controller.h"
#include "app/core/storage/media_cache/media_cache_budget_controller.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/storage/media_cache/prefetch/media_prefetch_providers.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::ProviderContainer;

QCoro::Task<> clearTokens(std::shared_ptr<TokenStore> store) { co_await store->clear(); }

QCoro::Task<> clearLocalData(std::shared_ptr<LocalDataReset> reset) { co_await reset->run(); }

}  // namespace

std::shared_ptr<SessionResetRegistry> makeSessionResetRegistry() {
  auto registry = std::make_shared<SessionResetRegistry>();
  registry->add(SessionResetStep::tokens, u"token store"_s,
                [](ProviderContainer& c) { return clearTokens(c.read(tokenStoreProvider)); });
  registry->addSync(SessionResetStep::mediaPrefetch, u"media prefetch"_s, [](ProviderContainer& c) {
    // A coordinator that was never made has nothing to forget; making one now would start its work.
    if (c.exists(mediaPrefetchCoordinatorProvider)) resetMediaPrefetchForLogout(c);
  });
  registry->add(SessionResetStep::localData, u"local tables"_s,
                [](ProviderContainer& c) { return clearLocalData(c.read(localDataResetProvider)); });
  registry->add(SessionResetStep::mediaFileCaches, u"media file caches"_s,
                [](ProviderContainer& c) { return emptyMediaFileCaches(c); });
  registry->addSync(SessionResetStep::breadcrumbs, u"breadcrumbs"_s,
                    [](ProviderContainer& c) { c.read(breadcrumbBufferProvider)->clear(); });
  registry->addSync(SessionResetStep::pendingInviteState, u"pending invites"_s, [](ProviderContainer& c) {
    c.invalidate(pendingInvitesListProvider);
    c.invalidate(homePendingInviteProvider);
  });
  registry->addSync(SessionResetStep::mediaControllerState, u"media controllers"_s, [](ProviderContainer& c) {
    c.invalidate(mediaAutoloadControllerProvider);
    c.invalidate(mediaCacheBudgetControllerProvider);
  });
  registry->addSync(SessionResetStep::appearance, u"appearance"_s, [](ProviderContainer& c) {
    c.read(appearanceControllerProvider.notifier())->resetToDefaults();
  });
  registry->addSync(SessionResetStep::sessionState, u"session state"_s, [](ProviderContainer& c) {
    c.read(authStateControllerProvider.notifier())->setState(AuthState::unauthenticated());
  });
  return registry;
}

QCoro::Task<> runSessionReset(ProviderContainer* container) {
  const QList<SessionResetRegistry::Entry> plan = container->read(sessionResetRegistryProvider)->plan();
  for (const auto& entry : plan) {
    if (container->isDisposed()) co_return;
    if (!isGuarded(entry.step)) {
      co_await entry.action(*container);
      continue;
    }
    try {
      co_await entry.action(*container);
    } catch (...) {
      // A guarded step's failure is its service's to report; the reset goes on.
    }
  }
}

const foundation::Provider<std::shared_ptr<SessionResetRegistry>> sessionResetRegistryProvider =
    foundation::Provider<std::shared_ptr<SessionResetRegistry>>::keepAlive(
        QStringLiteral("sessionResetRegistryProvider"),
        [](foundation::Ref&) { return makeSessionResetRegistry(); });

const foundation::Provider<SessionReset> sessionResetProvider = foundation::Provider<SessionReset>::keepAlive(
    QStringLiteral("sessionResetProvider"), [](foundation::Ref& ref) -> SessionReset {
      foundation::ProviderContainer* container = &ref.container();
      return [container] { return runSessionReset(container); };
    });

}  // namespace halvoren
