#include "app/main/credential_store_wiring.h"

#include "app/core/api/client_identity_headers.h"
#include "app/core/platform/secure/credential_store_notice.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/with_timeout.h"

#include <QtCore/QEventLoop>
#include <QtCore/QStandardPaths>

namespace halvoren {
namespace {

const QString kArea = QStringLiteral("[SecureStorage] ");

QCoro::Task<bool> flushAll(std::shared_ptr<SecureTokenStore> tokenStore, std::shared_ptr<InstallId> installId,
                           std::shared_ptr<foundation::SecureStorage> storage) {
  if (tokenStore) co_await tokenStore->flush();
  if (installId) co_await installId->flush();
  if (storage) co_await storage->flush();
  co_return true;
}

}  // namespace

std::shared_ptr<foundation::FallbackSecureStorage> makeAppSecureStorage(
    std::shared_ptr<foundation::SecureStorage> system, std::shared_ptr<BreadcrumbBuffer> breadcrumbs,
    std::shared_ptr<ContainerSlot> slot) {
  return std::make_shared<foundation::FallbackSecureStorage>(
      std::move(system), [breadcrumbs, slot](std::exception_ptr cause) {
        const QString text = QStringLiteral("the system credential store cannot be used: ") +
                             foundation::describeException(cause) +
                             QStringLiteral(
                                 " — secrets are kept in memory for this run; the sign-in will not be "
                                 "remembered");
        foundation::debugPrint(kArea + text);
        if (breadcrumbs) breadcrumbs->add(QStringLiteral("auth"), text);
        if (slot && slot->container) slot->container->read(credentialStoreNoticeProvider.notifier())->raise();
      });
}

QString signedOutSessionsPath(const AppDatabaseOptions& options) {
  const QString dir = options.supportDirectory
                          ? options.supportDirectory()
                          : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (dir.isEmpty()) return QString();
  return dir + QStringLiteral("/signed-out-sessions");
}

QCoro::Task<> adoptLateInstallId(std::shared_ptr<InstallId> installId,
                                 QList<std::shared_ptr<foundation::HttpClient>> clients,
                                 std::optional<QString> versionHeader) {
  QString id;
  try {
    id = co_await installId->getOrCreate();
  } catch (...) {
    foundation::debugPrint(QStringLiteral("[StartUp] the install id is still unknown: ") +
                           foundation::describeException(std::current_exception()));
    co_return;
  }
  for (const auto& client : clients) {
    if (client) client->options().headers = clientIdentityHeaders(versionHeader, id);
  }
  foundation::debugPrint(
      QStringLiteral("[StartUp] the install id is known after start-up; requests carry it from now on"));
}

QCoro::Task<bool> drainCredentialWrites(foundation::Clock& clock,
                                        std::shared_ptr<SecureTokenStore> tokenStore,
                                        std::shared_ptr<InstallId> installId,
                                        std::shared_ptr<foundation::SecureStorage> storage,
                                        foundation::Duration limit) {
  co_return co_await foundation::withTimeout(
      clock, flushAll(std::move(tokenStore), std::move(installId), std::move(storage)), limit,
      [] { return false; });
}

bool drainCredentialStoreAtQuit(StartUpScope& scope, foundation::Duration limit) {
  if (!scope.clock) return true;
  foundation::SharedFuture<bool> drained(
      drainCredentialWrites(*scope.clock, scope.tokenStore, scope.installId, scope.secureStorage, limit));
  QEventLoop loop;
  while (!drained.isReady()) loop.processEvents(QEventLoop::WaitForMoreEvents);
  const bool done = drained.result();
  if (!done) {
    foundation::debugPrint(
        kArea + QStringLiteral("credential writes still running at quit were given up after ") +
        QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count()) +
        QStringLiteral(" ms"));
  }
  return done;
}

}  // namespace halvoren
