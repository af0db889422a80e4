#include "app/main/start_up_ports.h"

#include "app/core/api/api_clients.h"

#include "foundation/ports/qt_secure_storage.h"

#include <QtCore/QFile>

namespace halvoren {
namespace {

QCoro::Task<AppVersion> readBuildVersion() { co_return buildPackageVersion(); }

// A PEM file named by HALVOREN_REALTIME_CA_FILE: the certificate of a local test backend's realtime endpoint.
QList<QSslCertificate> realtimeCertificatesFromEnvironment() {
  const QString path = qEnvironmentVariable("HALVOREN_REALTIME_CA_FILE");
  if (path.isEmpty()) return {};
  return QSslCertificate::fromPath(path, QSsl::Pem);
}

}  // namespace

AppVersion buildPackageVersion() {
  const QString text = QStringLiteral(HALVOREN_PRODUCT_VERSION);
  const qsizetype plus = text.indexOf(QLatin1Char('+'));
  if (plus < 0) return AppVersion{text, QString()};
  return AppVersion{text.left(plus), text.mid(plus + 1)};
}

StartUpPorts StartUpPorts::system(std::shared_ptr<foundation::LinkIntake> links) {
  StartUpPorts ports;
  ports.clock = std::make_shared<foundation::SystemClock>();
  ports.secureStorage = std::make_shared<foundation::QtSecureStorage>(QStringLiteral("Halvoren"));
  ports.readPackageInfo = readBuildVersion;
  ports.transport = makeQtHttpTransport();
  ports.links = std::move(links);
  ports.environment = AppEnvironment::resolve();
  ports.realtimeCertificates = realtimeCertificatesFromEnvironment();
  return ports;
}

}  // namespace halvoren
