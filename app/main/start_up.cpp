#include "app/main/start_up.h"

#include "app/core/api/account_deleted_interceptor.h"
#include "app/core/api/api_clients.h"
#include "app/core/api/auth_error_interceptor.h"
#include "app/core/api/client_identity_headers.h"
#include "app/core/api/error_observability_interceptor.h"
#include "app/core/api/error_service_providers.h"
#include "app/core/api/workspace_claim_interceptor.h"
#include "app/core/appearance/appearance_settings.h"
#include "app/core/auth/auth_interceptor.h"
#include "app/core/auth/jwt_user_id.h"
#include "app/core/errors/error_providers.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/platform/clipboard_media.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/platform/secure_device_identity_service.h"
#include "app/core/preferences/locale_controller.h"
#include "app/core/session/session_reset.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/local_data_notice.h"
#include "app/core/storage/db/ownerless_queue.h"
#include "app/core/storage/db/quit_drain.h"
#include "app/main/app_boot_steps.h"
#include "app/main/app_session_reset_steps.h"
#include "app/main/boot_breadcrumbs.h"
#include "app/main/boot_values.h"
#include "app/main/credential_store_wiring.h"
#include "app/main/forced_logout.h"
#include "app/main/start_up_overrides.h"

#include "app/core/platform/secure/credential_store_notice.h"
#include "app/core/storage/db/app_database.h"
#include "app/features/chat/data/chat_row_cache.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"
#include "foundation/http/url_origin.h"

#include <QtCore/QCoreApplication>

namespace halvoren {
namespace {

const QString kAuth = QStringLiteral("auth");
// How long a quitting client waits for the database writes already queued (outbox, settings, caches).
constexpr std::chrono::milliseconds kQuitWriteLimit{5000};

// The tokens belong to the REST origin that issued them: with another endpoint the client starts signed out.
std::shared_ptr<SecureTokenStore> makeTokenStore(std::shared_ptr<foundation::SecureStorage> storage,
                                                 std::shared_ptr<BreadcrumbBuffer> breadcrumbs,
                                                 const AppEnvironment& environment,
                                                 std::shared_ptr<SignedOutSessions> signedOut) {
  return std::make_shared<SecureTokenStore>(
      std::move(storage),
      [breadcrumbs](std::exception_ptr error) {
        breadcrumbs->add(kAuth,
                         QStringLiteral("keychain persist failed: ") + foundation::describeException(error));
      },
      [breadcrumbs](std::exception_ptr error, bool wiped) {
        breadcrumbs->add(kAuth, QStringLiteral("secure store unreadable (wiped=") +
                                    (wiped ? QStringLiteral("true") : QStringLiteral("false")) +
                                    QStringLiteral("), booting signed out: ") +
                                    foundation::describeException(error));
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
  interceptors.accountDeleted =
      std::make_shared<AccountDeletedInterceptor>([slot] { return forceLogout(slot); });
  interceptors.authError = std::make_shared<AuthErrorInterceptor>(
      clients.api, [slot] { return forceLogoutWithNotice(slot, SessionEndReason::security); }, clock);
  interceptors.workspaceClaim =
      std::make_shared<WorkspaceClaimInterceptor>(clients.api, [slot] { return reselectWorkspace(slot); });
  interceptors.errorObservability = std::make_shared<ErrorObservabilityInterceptor>(
      std::move(breadcrumbs),
      [slot](foundation::Duration retryAfter, std::optional<QString> message) {
        if (!slot->container) return;
        slot->container->read(maintenanceControllerProvider.notifier())
            ->enterMaintenance(retryAfter, message);
      },
      [slot] {
        if (!slot->container) return;
        slot->container->read(maintenanceControllerProvider.notifier())->enterUpdateRequired();
      });
  return interceptors;
}

// After an upgrade that left queued rows without an owner: they go to the stored session's user, or are
// deleted when no session is stored; either way a "boot" breadcrumb counts them.
QCoro::Task<> settleOwnerlessQueuedRows(BootDatabaseResult bootKv, std::optional<AuthTokens> tokens,
                                        std::shared_ptr<BreadcrumbBuffer> breadcrumbs) {
  // Only a database that is open already: a slow one must not hold up the start.
  if (!bootKv.database || bootKv.outcome != BootDatabaseOutcome::ok) co_return;
  std::shared_ptr<AppDatabase> database = bootKv.database;
  const std::optional<qint64> userId =
      decodeUserIdFromJwt(tokens ? std::optional<QString>(tokens->accessToken) : std::nullopt);
  OwnerlessQueueOutcome outcome;
  std::exception_ptr failure;
  try {
    outcome = co_await settleOwnerlessQueue(database, userId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    breadcrumbs->add(QStringLiteral("boot"),
                     QStringLiteral("local DB upgrade: settling queued rows without an owner "
                                    "failed, they stay unsent: ") +
                         foundation::describeException(failure));
    co_return;
  }
  if (!outcome.settled || (outcome.messages == 0 && outcome.taskOps == 0)) co_return;
  const QString counted = QString::number(outcome.messages) + QStringLiteral(" queued message(s) and ") +
                          QString::number(outcome.taskOps) + QStringLiteral(" queued task change(s)");
  breadcrumbs->add(
      QStringLiteral("boot"),
      outcome.adopted
          ? QStringLiteral("local DB upgrade: ") + counted +
                QStringLiteral(" without an owner given to the stored session's user")
          : QStringLiteral("local DB upgrade: ") + counted +
                QStringLiteral(" without an owner discarded — no stored session to give them to"));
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
  // Before any service is built that could drain the queues.
  co_await settleOwnerlessQueuedRows(boot.bootKv, boot.tokens, scope->breadcrumbs);

  QHash<QString, QString> bootKv;
  for (auto it = boot.bootKv.values.cbegin(); it != boot.bootKv.values.cend(); ++it)
    bootKv.insert(it.key(), it.value());

  const std::optional<QString> versionHeader =
      boot.version ? std::optional<QString>(boot.version->header()) : std::nullopt;
  const ApiClients clients =
      makeApiClients(environment, clientIdentityHeaders(versionHeader, boot.installId), ports.transport);
  std::shared_ptr<AuthInterceptor> authentication;
  installApiInterceptors(*clients.api,
                         makeInterceptors(clients, scope->containerSlot, scope->tokenStore, clock,
                                          scope->breadcrumbs, authentication),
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
  objects.audioPlayer = ports.audioPlayer;
  objects.audioRecorder = ports.audioRecorder;
  objects.videoPlayerFactory = ports.videoPlayerFactory;
  objects.desktopNotifications = ports.desktopNotifications;

  scope->container = std::make_unique<foundation::ProviderContainer>(
      startUpOverrides(objects, std::move(ports.extraOverrides)));
  scope->containerSlot->container = scope->container.get();
  // A fallback during the boot legs came before there was a container to tell.
  if (secureStorage->inMemory()) scope->container->read(credentialStoreNoticeProvider.notifier())->raise();
  // The damaged file was set aside: the member hears of it, and of the queued work it took with it, once.
  if (boot.bootKv.outcome == BootDatabaseOutcome::quarantined ||
      boot.bootKv.outcome == BootDatabaseOutcome::quarantinedUnverified) {
    // The lost messages' chats are named as this member's list names them: the session survived the file.
    const std::optional<qint64> me =
        decodeUserIdFromJwt(boot.tokens ? std::optional<QString>(boot.tokens->accessToken) : std::nullopt);
    const auto titleOf = [me](const QString& entry) { return cachedChatTitle(entry, me); };
    scope->container->read(localDataNoticeProvider.notifier())->raise(lossOf(boot.bootKv.rescue, titleOf));
  }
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

void finishStartUpScope(StartUpScope& scope) {
  if (!scope.container) return;
  // Pasted pictures and staged copies were there to be pasted during this run only.
  try {
    scope.container->read(clipboardMediaAccessProvider)->removeClipboardFiles();
  } catch (...) {
  }
  // The client is ending: the services hear it once, and their last writes queue before the database closes.
  try {
    scope.container->read(appLifecycleProvider.notifier())
        ->didChangeAppLifecycleState(AppLifecycleState::detached);
  } catch (...) {
  }
  std::shared_ptr<AppDatabase> database;
  try {
    database = scope.container->read(appDatabaseProvider);
  } catch (...) {
    return;
  }
  closeDatabaseAtQuit(std::move(database), kQuitWriteLimit);
}

}  // namespace halvoren
