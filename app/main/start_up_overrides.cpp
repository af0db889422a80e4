#include "app/main/start_up_overrides.h"

#include "app/main/calendar_wiring.h"
#include "app/main/chat_list_wiring.h"
#include "app/main/church_wiring.h"
#include "app/main/events_wiring.h"
#include "app/main/forms_wiring.h"
#include "app/main/giving_wiring.h"
#include "app/main/groups_wiring.h"
#include "app/main/ideas_wiring.h"
#include "app/main/membership_wiring.h"
#include "app/main/ministries_wiring.h"
#include "app/main/questions_wiring.h"
#include "app/main/share_wiring.h"
#include "app/main/songs_data_wiring.h"
#include "app/main/songs_wiring.h"
#include "app/main/storage_files_wiring.h"

#include "app/core/uploads/upload_providers.h"
#include "app/features/auth/application/profile_setup_providers.h"
#include "app/main/upload_avatar_uploader.h"

#include "app/core/api/api_providers.h"
#include "app/core/appearance/appearance_providers.h"
#include "app/core/audio/audio_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/media_auth_headers.h"
#include "app/core/config/config_providers.h"
#include "app/core/deeplink/deep_link_navigator.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/errors/error_providers.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/router_deep_link_navigator.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/platform/application_icon.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/platform/secure/secure_storage_provider.h"
#include "app/core/platform/secure_device_identity_service.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/search/recent/recent_search_store.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/reset/local_data_reset_providers.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"
#include "app/core/update/installed_update_channel.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/update_providers.h"
#include "app/core/utils/search_tokens.h"
#include "app/features/chat/application/media_viewer_providers.h"
#include "app/features/chat/data/chat_folders_providers.h"
#include "app/features/chat/presentation/screen/chat_screens.h"
#include "app/features/notifications/application/notification_permission.h"
#include "app/features/songs/domain/sheet/song_body_summarizer.h"
#include "app/main/app_screen_catalog.h"
#include "app/main/app_shell_wiring.h"
#include "app/main/chat_links_wiring.h"
#include "app/main/chat_views_wiring.h"
#include "app/main/contacts_wiring.h"
#include "app/main/covenant_wiring.h"
#include "app/main/groups_chats_wiring.h"
#include "app/main/groups_detail_wiring.h"
#include "app/main/membership_join_wiring.h"
#include "app/main/ministries_chats_wiring.h"
#include "app/main/settings_wiring.h"

#include "foundation/async/error.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QSysInfo>

namespace halvoren {

namespace {

// The values start-up found and the services it built before the container: the ones every provider uses.
void addStartUpObjects(std::vector<foundation::Override>& overrides, const StartUpObjects& o) {
  overrides.push_back(apiClientProvider.overrideWithValue(o.apiClient));
  overrides.push_back(appEnvironmentProvider.overrideWithValue(o.environment));
  overrides.push_back(appDistributionProvider.overrideWithValue(o.distribution));
  overrides.push_back(currentUpdateChannelProvider.overrideWithValue(installedUpdateChannel(o.environment)));
  overrides.push_back(appVersionProvider.overrideWithValue(o.version));
  overrides.push_back(initialLocaleProvider.overrideWithValue(o.initialLocale));
  overrides.push_back(initialAppearanceProvider.overrideWithValue(o.initialAppearance));
  overrides.push_back(tokenStoreProvider.overrideWithValue(o.tokenStore));
  overrides.push_back(mediaTokenProvider.overrideWithValue(o.mediaTokenSource));
  overrides.push_back(appDatabaseProvider.overrideWithValue(o.database));
  overrides.push_back(deviceIdentityServiceProvider.overrideWithValue(o.deviceIdentity));
  overrides.push_back(breadcrumbBufferProvider.overrideWithValue(o.breadcrumbs));
  overrides.push_back(pushRuntimeInitialProvider.overrideWithValue(o.pushAvailable));
  overrides.push_back(initialAuthStateProvider.overrideWithValue(
      o.hasStoredTokens ? AuthState::sessionResolving() : AuthState::unauthenticated()));
  overrides.push_back(centrifugoConfigProvider.overrideWithValue(o.centrifugo));

  // The services built before the container are the ones every provider uses.
  overrides.push_back(foundation::clockProvider.overrideWithValue(o.clock));
  overrides.push_back(secureStorageProvider.overrideWithValue(o.secureStorage));
  overrides.push_back(httpTransportProvider.overrideWithValue(o.transport));
  overrides.push_back(appLinksProvider.overrideWithValue(o.links));
  if (o.audioPlayer) overrides.push_back(audioPlayerPortProvider.overrideWithValue(o.audioPlayer));
  if (o.audioRecorder) overrides.push_back(audioRecorderPortProvider.overrideWithValue(o.audioRecorder));
  if (o.videoPlayerFactory)
    overrides.push_back(videoPlayerFactoryProvider.overrideWithValue(o.videoPlayerFactory));
  if (o.desktopNotifications)
    overrides.push_back(desktopNotificationsProvider.overrideWithValue(o.desktopNotifications));
  // The notice's words follow the language at the Restart; it is not rebuilt (nor the controller over it) when
  // the language changes.
  overrides.push_back(updateStartingNoticeProvider.overrideWith([](foundation::Ref& ref) {
    return std::make_shared<UpdateStartingNotice>(
        ref.watch(desktopNotificationsProvider), ref.watch(foundation::clockProvider),
        [container = &ref.container()] { return container->read(localizationsOutsideScreensProvider); });
  }));
  // Written once into the support folder, on the first notification service's build.
  overrides.push_back(notificationAppIconFileProvider.overrideWith([](foundation::Ref& ref) {
    try {
      return writeApplicationIconFile(ref.watch(appDirectoriesProvider)->applicationSupportDirectory());
    } catch (const foundation::AppDirectoriesError&) {
      return QString();
    }
  }));
}

// What the client gives the core and the features in place of their defaults.
void addAppServices(std::vector<foundation::Override>& overrides, const StartUpObjects& o) {
  const QString versionHeader = o.version ? o.version->header() : QString();
  overrides.push_back(clientReportDeviceProvider.overrideWithValue(
      ClientReportDevice{versionHeader, SecureDeviceIdentityService::clampName(QSysInfo::machineHostName()),
                         SecureDeviceIdentityService::clampOs(QSysInfo::prettyProductName())}));
  overrides.push_back(mediaAuthHostsProvider.overrideWithValue(
      MediaAuthHosts{QUrl(o.environment.apiBaseUrl()), QUrl(o.environment.cdnBaseUrl())}));
  overrides.push_back(appearanceKvWriterProvider.overrideWith(
      [](foundation::Ref& ref) -> std::shared_ptr<KvStringWriter> { return ref.watch(kvDaoProvider); }));
  overrides.push_back(searchQueryTokensProvider.overrideWithValue(std::function<QStringList(const QString&)>(
      [](const QString& query) { return searchQueryTokens(query); })));
  // The song tables keep what the chord-sheet parser derives from each arrangement body.
  overrides.push_back(songBodySummarizerProvider.overrideWithValue(SongBodySummarizer(&summarizeSongBody)));
  // The stores with their own clear: chat folders, recent searches and dismissed invite banners.
  overrides.push_back(localDataResetStoresProvider.overrideWith([](foundation::Ref& ref) {
    std::shared_ptr<ChatFoldersStore> folders = ref.watch(chatFoldersStoreProvider);
    std::shared_ptr<RecentSearchStore> recent = ref.watch(recentSearchStoreProvider);
    return LocalDataResetStores{.chatFoldersStore = [folders] { return folders->clear(); },
                                .recentSearchStore = [recent] { return recent->clear(); },
                                .dismissedInviteBanners = dismissedInviteBannersClear(ref)};
  }));
  overrides.push_back(
      avatarUploaderProvider.overrideWith([](foundation::Ref& ref) -> std::shared_ptr<AvatarUploader> {
        return std::make_shared<UploadAvatarUploader>(ref.watch(uploadControllerProvider));
      }));
  overrides.push_back(routerDeepLinkNavigatorOverride());
  overrides.push_back(appScreenRegistryProvider.overrideWithValue(
      std::shared_ptr<const AppScreenRegistry>(buildAppScreenRegistry())));
  overrides.push_back(appRouteTableFromRegistryOverride());
}

// Each feature's wiring, in the order they were added.
void addFeatureWirings(std::vector<foundation::Override>& overrides) {
  for (std::vector<foundation::Override> (*wiring)() : {
           &appShellOverrides,     &chatListOverrides,       &chatViewsOverrides,   &chatLinksOverrides,
           &membershipOverrides,   &contactsOverrides,       &groupsChatsOverrides, &ministriesChatsOverrides,
           &groupsDetailOverrides, &membershipJoinOverrides, &settingsOverrides,    &groupsOverrides,
           &ministriesOverrides,   &calendarOverrides,       &eventsOverrides,      &ideasOverrides,
           &songsOverrides,        &formsOverrides,          &questionsOverrides,   &storageFilesOverrides,
           &songsDataOverrides,    &churchOverrides,         &givingOverrides,      &shareOverrides,
           &covenantOverrides,
       }) {
    for (auto& entry : wiring()) overrides.push_back(std::move(entry));
  }
}

}  // namespace

std::vector<foundation::Override> startUpOverrides(const StartUpObjects& o,
                                                   std::vector<foundation::Override> extra) {
  std::vector<foundation::Override> overrides;
  addStartUpObjects(overrides, o);
  addAppServices(overrides, o);
  addFeatureWirings(overrides);
  overrides.push_back(chatScreenBuilderOverride());

  for (auto& o2 : extra) overrides.push_back(std::move(o2));
  return overrides;
}

}  // namespace halvoren
