#include "app/main/start_up_ports.h"

#include "app/core/api/api_clients.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/http/url_origin.h"
#include "foundation/ports/multimedia_loader/loaded_audio_player.h"
#include "foundation/ports/multimedia_loader/loaded_audio_recorder.h"
#include "foundation/ports/multimedia_loader/loaded_video_players.h"
#include "foundation/ports/multimedia_loader/multimedia_library_loader.h"
#include "foundation/ports/qt_secure_storage.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>

namespace halvoren {
namespace {

QCoro::Task<AppVersion> readBuildVersion() { co_return buildPackageVersion(); }

// A PEM file named by HALVOREN_REALTIME_CA_FILE: the certificate of a local test backend's realtime endpoint.
// Trusted only for a realtime endpoint on this machine: for a real host, an extra authority planted through
// the environment would let whoever made it read the session.
QList<QSslCertificate> realtimeCertificatesFromEnvironment(const AppEnvironment& environment) {
  const QString path = qEnvironmentVariable("HALVOREN_REALTIME_CA_FILE");
  if (path.isEmpty()) return {};
  if (!environment.allowsTestEquipment() || !foundation::isLoopbackUrl(QUrl(environment.realtimeUrl()))) {
    foundation::debugPrint(QStringLiteral(
        "[StartUp] HALVOREN_REALTIME_CA_FILE is ignored: the realtime endpoint is not on this machine"));
    return {};
  }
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
  // Qt Multimedia is loaded by the first clip played, recording made or video opened, not by the start.
  auto multimedia = std::make_shared<foundation::MultimediaLibraryLoader>(
      foundation::MultimediaLibraryLoader::besideThisCode());
  ports.audioPlayer = std::make_shared<foundation::LoadedAudioPlayer>(multimedia, ports.clock);
  ports.audioRecorder = std::make_shared<foundation::LoadedAudioRecorder>(multimedia, ports.clock);
  ports.videoPlayerFactory = foundation::loadedVideoPlayerFactory(multimedia, ports.clock);
  ports.desktopNotifications = foundation::systemDesktopNotifications();
  ports.environment = AppEnvironment::resolve();
  for (const QString& variable : ports.environment.refusedOverrides()) {
    foundation::debugPrint(QStringLiteral("[StartUp] ") + variable +
                           QStringLiteral(" is ignored: not an endpoint this build may use"));
  }
  ports.realtimeCertificates = realtimeCertificatesFromEnvironment(ports.environment);
  return ports;
}

}  // namespace halvoren
