// StartUpPorts: what start-up takes from the platform, so that a test can start the client on fakes.
//
//   StartUpPorts ports = StartUpPorts::system(intake);                       // the real process
//   StartUpPorts ports{.clock = fakeClock, .secureStorage = fakeStorage, …};  // a test
//   std::shared_ptr<StartUpScope> scope = co_await runStartUp(std::move(ports));
//
// A plain value; the shared objects it points to are handed on to the container and live for the process.
#pragma once

#include "app/core/config/app_environment.h"
#include "app/core/config/app_version.h"
#include "app/core/storage/db/app_database_options.h"

#include "foundation/di/provider_base.h"
#include "foundation/http/http_transport.h"
#include "foundation/ports/audio_player.h"
#include "foundation/ports/audio_recorder.h"
#include "foundation/ports/desktop_notifications.h"
#include "foundation/ports/link_intake.h"
#include "foundation/ports/secure_storage.h"
#include "foundation/ports/video_player.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtNetwork/QSslCertificate>

#include <functional>
#include <memory>
#include <vector>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AppDatabase;

struct StartUpPorts {
  using PackageInfoReader = std::function<QCoro::Task<AppVersion>()>;

  std::shared_ptr<foundation::Clock> clock;
  std::shared_ptr<foundation::SecureStorage> secureStorage;
  AppDatabaseOptions databaseOptions;
  // The local database when the host made it already and began its open (the client does so before its
  // application exists, so the open overlaps the application's creation); made from databaseOptions when
  // none.
  std::shared_ptr<AppDatabase> database;
  // The package version and build number; may fail (the version is then none).
  PackageInfoReader readPackageInfo;
  std::shared_ptr<foundation::HttpTransport> transport;
  std::shared_ptr<foundation::LinkIntake> links;
  AppEnvironment environment = AppEnvironment::resolve();
  // Trusted by the realtime connection besides the system's certificates (a local test backend only).
  QList<QSslCertificate> realtimeCertificates;
  // The platform's audio player and microphone recorder; none leaves playback failing and recording refused.
  std::shared_ptr<foundation::AudioPlayer> audioPlayer;
  std::shared_ptr<foundation::AudioRecorder> audioRecorder;
  // The platform's video players (the media viewer's); none shows each video's poster and a notice.
  foundation::VideoPlayerFactory videoPlayerFactory;
  // The desktop's notifications; none leaves them logged only.
  std::shared_ptr<foundation::DesktopNotifications> desktopNotifications;
  // Placed after start-up's own overrides: what a host or a test adds.
  std::vector<foundation::Override> extraOverrides;

  // The process's own: system clock, keychain, the platform's support directory, the Qt transport, the
  // build's version, the audio and video ports of the multimedia library
  // (opened on first use), the desktop's notifications, and `links`.
  static StartUpPorts system(std::shared_ptr<foundation::LinkIntake> links);
};

// The build's package version ("3.4.9") and build number ("349"), as the executable's version block has them.
AppVersion buildPackageVersion();

}  // namespace halvoren
