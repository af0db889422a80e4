#include "app/main/start_up.h"

#include "app/core/api/account_deleted_interceptor.h"
#include "app/core/api/api_clients.h"
#include "app/core/api/auth_error_interceptor.h"
#include "app/core/api/client_identity_headers.h"
#include "app/core/api/error_observability_interceptor.h"
#include "app/core/api/workspace_claim_interceptor.h"
#include "app/core/appearance/appearance_settings.h"
#include "app/core/auth/auth_interceptor.h"
#include "app/core/api/error_service_providers.h"
#include "app/core/platform/secure_device_identity_service.h"
#include "app/core/preferences/locale_controller.h"
#include "app/core/session/session_reset.h"
#include "app/main/app_boot_steps.h"
#include "app/main/app_session_reset_steps.h"
#include "app/main/boot_breadcrumbs.h"
#include "app/main/boot_values.h"
#include "app/main/credential_store_wiring.h"
#include "app/main/forced_logout.h"
#include "app/main/start_up_overrides.h"

#include "app/core/storage/secure/credential_store_notice.h"

#include "foundation/async/error.h"
#include "foundation/http/url_origin.h"
#include "foundation/async/spawn.h"

namespace halvoren {
namespace {

const QString kAuth = QStringLiteral("auth");

// The tokens belong to the REST origin that issued them: with another endpoint the client starts signed out.
std::shared_ptr<SecureTokenStore> makeTokenStore(std::shared_ptr<foundation::SecureStorage> storage,
                                                 std::shared_ptr<BreadcrumbBuffer> breadcrumbs,
                                                 const AppEnvironment& environment,
                                                 std::shared_ptr<SignedOutSessions> signedOut) {
  return std::make_shared<SecureTokenStore>(
      std::move(storage),
      [breadcrumbs](std::exception_ptr error) {
        breadcrumbs->add(kAuth, QStringLiteral("keychain persist failed: ") + foundation::describeException(error));
      },
      [breadcrumbs](std::exception_ptr error, bool wiped) {
        breadcrumbs->add(kAuth, QStringLiteral("secure store unreadable (wiped=") +
                                    (wiped ? QStringLiteral("true") : QStringLiteral("false")) +
                                    QStringLiteral("), booting signed out: ") + foundation::describeException(error));
      },
      foundation::originOf(QUrl(environment.apiBaseUrl())), std::move(signedOut));
}

ApiInterceptors makeInterceptors(const ApiClients& clients, std::shared_ptr<ContainerSlot> slot,
                                 std::shared_ptr<TokenStore> tokenStore, foundation::Clock& clock,
                                 std::shared_ptr<BreadcrumbBuffer> breadcrumbs,
                                 std::shared_ptr<AuthInterceptor>& authentication) {
  authentication = std::make_shared<AuthInterceptor>(
      clients.api, [slot] { return forceLogoutWithNotice(slot, SessionEndReason::expired); },
      [slot] { return forceLogoutWithNotice(slot, SessionEndReason::security); }, clients.refresh,
      std::move(tokenStore), clock);
  ApiInterceptors interceptors;
  interceptors.authentication = authentication;
  interceptors.accountDeleted = std::make_shared<AccountDeletedInterceptor>([slot] { return forceLogout(slot); });
  interceptors.authError = std::make_shared<AuthErrorInterceptor>(
      clients.api, [slot] { return forceLogoutWithNotice(slot, SessionEndReason::security); }, clock);
  interceptors.workspaceClaim =
      std::make_shared<WorkspaceClaimInterceptor>(clients.api, [slot] { return reselectWorkspace(slot); });
  interceptors.errorObservability = std::make_shared<ErrorObservabilityInterceptor>(
      std::move(breadcrumbs),
      [slot](foundation::Duration retryAfter, std::optional<QString> message) {
        if (!slot->container) return;
        slot->container->read(maintenanceControllerProvider.notifier())->enterMaintenance(retryAfter, message);
      },
      [slot] {
        if (!slot->container) return;
        slot->container->read(maintenanceControllerProvider.notifier())->enterUpdateRequired();
      });
  return interceptors;
}

std::optional<QString> storedLocaleCode(const BootDatabaseResult& kv) {
  const auto it = kv.values.constFind(QStringLiteral("settings.locale"));
  if (it == kv.values.cend()) return std::nullopt;
  return it.value();
}

}  // namespace

QCoro::Task<std::shared_ptr<StartUpScope>> runStartUp(StartUpPorts ports) {
  auto scope = std::make_shared<StartUpScope>();
  scope->clock = ports.clock;
  foundation::Clock& clock = *scope->clock;
  const AppEnvironment environment = ports.environment;
  const AppDistribution distribution = resolveAppDistribution();

  scope->breadcrumbs = std::make_shared<BreadcrumbBuffer>(scope->clock);
  auto secureStorage = makeAppSecureStorage(ports.secureStorage, scope->breadcrumbs, scope->containerSlot);
  scope->secureStorage = secureStorage;
  scope->signedOut = std::make_shared<SignedOutSessions>(signedOutSessionsPath(ports.databaseOptions));
  scope->tokenStore = makeTokenStore(secureStorage, scope->breadcrumbs, environment, scope->signedOut);
  scope->firstDatabase = ports.database ? ports.database : AppDatabase::atFile(ports.databaseOptions);
  scope->installId = std::make_shared<InstallId>(secureStorage);

  BootLegSources sources;
  sources.tokenStore = scope->tokenStore;
  sources.database = scope->firstDatabase;
  sources.readPackageInfo = ports.readPackageInfo;
  sources.installId = scope->installId;
  const BootReporter reporter = reportDegradedLeg(scope->breadcrumbs);
  BootValues boot = co_await readBootValues(clock, std::move(sources), reporter);

  recordDatabaseState(*scope->breadcrumbs, boot.bootKv);

  QHash<QString, QString> bootKv;
  for (auto it = boot.bootKv.values.cbegin(); it != boot.bootKv.values.cend(); ++it) bootKv.insert(it.key(), it.value());

  const std::optional<QString> versionHeader =
      boot.version ? std::optional<QString>(boot.version->header()) : std::nullopt;
  const ApiClients clients =
      makeApiClients(environment, clientIdentityHeaders(versionHeader, boot.installId), ports.transport);
  std::shared_ptr<AuthInterceptor> authentication;
  installApiInterceptors(*clients.api,
                         makeInterceptors(clients, scope->containerSlot, scope->tokenStore, clock, scope->breadcrumbs,
                                          authentication),
                         environment);

  StartUpObjects objects;
  objects.apiClient = clients.api;
  objects.environment = environment;
  objects.distribution = distribution;
  objects.version = boot.version;
  objects.initialLocale = localeFromCode(storedLocaleCode(boot.bootKv));
  objects.initialAppearance = appearanceFromKvMap(bootKv);
  objects.tokenStore = scope->tokenStore;
  objects.mediaTokenSource = authentication;
  objects.database = boot.bootKv.database ? boot.bootKv.database : scope->firstDatabase;
  objects.deviceIdentity = std::make_shared<SecureDeviceIdentityService>(secureStorage, scope->installId);
  objects.breadcrumbs = scope->breadcrumbs;
  objects.pushAvailable = boot.pushAvailable;
  objects.hasStoredTokens = boot.tokens.has_value();
  objects.centrifugo = CentrifugoConfig{environment.realtimeUrl(), ports.realtimeCertificates};
  objects.clock = scope->clock;
  objects.secureStorage = secureStorage;
  objects.transport = ports.transport;
  objects.links = ports.links;

  scope->container =
      std::make_unique<foundation::ProviderContainer>(startUpOverrides(objects, std::move(ports.extraOverrides)));
  scope->containerSlot->container = scope->container.get();
  // A fallback during the boot legs came before there was a container to tell.
  if (secureStorage->inMemory()) scope->container->read(credentialStoreNoticeProvider.notifier())->raise();
  // The leg gave up on the install id (a keyring prompt, a slow store): later requests carry it once known.
  if (!boot.installId) {
    foundation::spawn(adoptLateInstallId(scope->installId, {clients.api, clients.refresh}, versionHeader),
                      QStringLiteral("[StartUp]"));
  }

  registerAppSessionResetSteps(*scope->container->read(sessionResetRegistryProvider));
  scope->keptAlive = runAppBootSteps(*scope->container, scope->breadcrumbs);
  ensureAppBootCannotStall(*scope->container, scope->breadcrumbs);
  co_return scope;
}

}  // namespace halvoren
