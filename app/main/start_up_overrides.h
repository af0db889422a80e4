// The overrides of the dependency container that start-up creates: the objects built before the container
// (the API client with its interceptors, the token store, the database, …), the values settled by the boot
// legs, and the wiring of services that the app core declares without a default.
//
//   foundation::ProviderContainer container(startUpOverrides(objects));
//
// The first fourteen follow the container's documented order (API client, environment, distribution, version,
// initial locale, initial appearance, token store, media token source, database, device identity,
// breadcrumbs, push flag, initial session state, realtime configuration); the wiring follows, then
// `objects.extra`. UI thread only.
#pragma once

#include "app/core/appearance/appearance_settings.h"
#include "app/core/auth/media_token_provider.h"
#include "app/core/config/app_distribution.h"
#include "app/core/config/app_environment.h"
#include "app/core/config/app_version.h"
#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/platform/device_identity_service.h"
#include "app/core/platform/secure/token_store.h"
#include "app/core/preferences/locale_controller.h"
#include "app/core/realtime/centrifugo_config.h"

#include "foundation/di/provider_base.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_transport.h"
#include "foundation/ports/audio_player.h"
#include "foundation/ports/audio_recorder.h"
#include "foundation/ports/desktop_notifications.h"
#include "foundation/ports/link_intake.h"
#include "foundation/ports/secure_storage.h"
#include "foundation/ports/video_player.h"

#include <memory>
#include <optional>
#include <vector>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AppDatabase;

struct StartUpObjects {
  std::shared_ptr<foundation::HttpClient> apiClient;
  AppEnvironment environment = AppEnvironment::prod;
  AppDistribution distribution = AppDistribution::play;
  std::optional<AppVersion> version;
  std::optional<AppLocale> initialLocale;
  AppearanceSettings initialAppearance;
  std::shared_ptr<TokenStore> tokenStore;
  std::shared_ptr<MediaTokenProvider> mediaTokenSource;
  std::shared_ptr<AppDatabase> database;
  std::shared_ptr<DeviceIdentityService> deviceIdentity;
  std::shared_ptr<BreadcrumbBuffer> breadcrumbs;
  bool pushAvailable = false;
  // Whether the token read found a session: the session starts resolving, else signed out.
  bool hasStoredTokens = false;
  CentrifugoConfig centrifugo;

  std::shared_ptr<foundation::Clock> clock;
  std::shared_ptr<foundation::SecureStorage> secureStorage;
  std::shared_ptr<foundation::HttpTransport> transport;
  std::shared_ptr<foundation::LinkIntake> links;
  // None: the build's default (no player, no recorder).
  std::shared_ptr<foundation::AudioPlayer> audioPlayer;
  std::shared_ptr<foundation::AudioRecorder> audioRecorder;
  foundation::VideoPlayerFactory videoPlayerFactory;                       // none: no video plays in the app
  std::shared_ptr<foundation::DesktopNotifications> desktopNotifications;  // none: logged only
};

std::vector<foundation::Override> startUpOverrides(const StartUpObjects& objects,
                                                   std::vector<foundation::Override> extra = {});

}  // namespace halvoren
