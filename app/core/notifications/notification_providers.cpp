#include "app/core/notifications/notification_providers.h"

#include "app/core/preferences/language_providers.h"
#include "app/l10n/notifications_strings.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<LocalNotificationsService>> localNotificationsServiceProvider =
    foundation::Provider<std::shared_ptr<LocalNotificationsService>>::keepAlive(
        QStringLiteral("localNotificationsServiceProvider"), [](foundation::Ref& ref) {
          // Read at each show: the language may change while the service lives.
          foundation::ProviderContainer* container = &ref.container();
          UnreadCountLine countLine = [container](int count) {
            return NotificationsStrings(*container->read(localizationsOutsideScreensProvider))
                .notificationsUnreadCount(count);
          };
          return std::make_shared<LocalNotificationsService>(
              ref.watch(desktopNotificationsProvider), ref.watch(kvDaoProvider),
              ref.watch(foundation::clockProvider), ref.watch(notificationAppIconFileProvider),
              std::move(countLine));
        });

const foundation::Provider<GateContext> gateContextProvider = foundation::Provider<GateContext>::keepAlive(
    QStringLiteral("gateContextProvider"), [](foundation::Ref& ref) {
      return GateContext{.foreground = ref.watch(appResumedProvider),
                         .activeChatId = ref.watch(openChatIdProvider)};
    });

const foundation::Provider<std::shared_ptr<ForegroundStateStore>> foregroundStateStoreProvider =
    foundation::Provider<std::shared_ptr<ForegroundStateStore>>::keepAlive(
        QStringLiteral("foregroundStateStoreProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ForegroundStateStore>(ref.watch(kvDaoProvider),
                                                        ref.watch(foundation::clockProvider));
        });

const foundation::Provider<std::monostate> foregroundStateSyncProvider =
    foundation::Provider<std::monostate>::keepAlive(QStringLiteral("foregroundStateSyncProvider"),
                                                    buildForegroundStateSync);

const foundation::Provider<std::shared_ptr<SeenEventRegistry>> seenEventRegistryProvider =
    foundation::Provider<std::shared_ptr<SeenEventRegistry>>::keepAlive(
        QStringLiteral("seenEventRegistryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<SeenEventRegistry>(ref.watch(seenEventsDaoProvider),
                                                     ref.watch(foundation::clockProvider));
        });

const foundation::Provider<std::shared_ptr<DesktopNotifierMemory>> desktopNotifierMemoryProvider =
    foundation::Provider<std::shared_ptr<DesktopNotifierMemory>>::keepAlive(
        QStringLiteral("desktopNotifierMemoryProvider"),
        [](foundation::Ref&) { return std::make_shared<DesktopNotifierMemory>(); });

const foundation::NotifierProvider<DesktopMessageNotifier> desktopMessageNotifierProvider =
    foundation::NotifierProvider<DesktopMessageNotifier>::keepAlive(
        QStringLiteral("desktopMessageNotifierProvider"));

const foundation::Provider<std::shared_ptr<AppGroupStore>> appGroupStoreProvider =
    foundation::Provider<std::shared_ptr<AppGroupStore>>::keepAlive(
        QStringLiteral("appGroupStoreProvider"), [](foundation::Ref&) -> std::shared_ptr<AppGroupStore> {
          return std::make_shared<InertAppGroupStore>();
        });

const foundation::Provider<std::shared_ptr<AppIconBadge>> appIconBadgeProvider =
    foundation::Provider<std::shared_ptr<AppIconBadge>>::keepAlive(
        QStringLiteral("appIconBadgeProvider"),
        [](foundation::Ref&) { return std::make_shared<AppIconBadge>(); });

const foundation::Provider<std::shared_ptr<AppIconBadge>> appIconBadgeSyncProvider =
    foundation::Provider<std::shared_ptr<AppIconBadge>>::keepAlive(
        QStringLiteral("appIconBadgeSyncProvider"),
        [](foundation::Ref& ref) { return ref.read(appIconBadgeProvider); });

const foundation::Provider<std::shared_ptr<WorkspaceLogoStore>> workspaceLogoStoreProvider =
    foundation::Provider<std::shared_ptr<WorkspaceLogoStore>>::keepAlive(
        QStringLiteral("workspaceLogoStoreProvider"),
        [](foundation::Ref& ref) { return std::make_shared<WorkspaceLogoStore>(ref.watch(kvDaoProvider)); });

const foundation::Provider<std::function<QString()>> pushLogoDirectoryProvider =
    foundation::Provider<std::function<QString()>>::keepAlive(
        QStringLiteral("pushLogoDirectoryProvider"), [](foundation::Ref& ref) -> std::function<QString()> {
          auto directories = ref.watch(appDirectoriesProvider);
          return [directories] {
            return QDir(directories->applicationSupportDirectory()).filePath(QStringLiteral("push-logos"));
          };
        });

const foundation::Provider<std::shared_ptr<WorkspaceLogoMirror>> workspaceLogoMirrorProvider =
    foundation::Provider<std::shared_ptr<WorkspaceLogoMirror>>::keepAlive(
        QStringLiteral("workspaceLogoMirrorProvider"), buildWorkspaceLogoMirror);

const foundation::NotifierProvider<ServerUnreadRemainder> serverUnreadRemainderProvider =
    foundation::NotifierProvider<ServerUnreadRemainder>::keepAlive(
        QStringLiteral("serverUnreadRemainderProvider"));

const foundation::Provider<std::shared_ptr<AppGroupUnreadSync>> appGroupUnreadSyncStateProvider =
    foundation::Provider<std::shared_ptr<AppGroupUnreadSync>>::keepAlive(
        QStringLiteral("appGroupUnreadSyncStateProvider"), buildAppGroupUnreadSyncState);

const foundation::Provider<std::shared_ptr<AppGroupUnreadSync>> appGroupUnreadSyncProvider =
    foundation::Provider<std::shared_ptr<AppGroupUnreadSync>>::keepAlive(
        QStringLiteral("appGroupUnreadSyncProvider"), buildAppGroupUnreadSync);

const foundation::Provider<qint64> chatsTabUnreadCountProvider = foundation::Provider<qint64>::autoDispose(
    QStringLiteral("chatsTabUnreadCountProvider"), [](foundation::Ref& ref) {
      return unreadTotalOf(ref.watch(chatListRowsProvider).value_or(QList<ChatRowSummary>())) +
             ref.watch(serverUnreadRemainderProvider);
    });

}  // namespace halvoren
