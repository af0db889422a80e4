// Providers of the notification services: the local notifications service, the gating context, the
// foreground mirror, the seen-event registry and the desktop message notifier.
//
//   container.read(foregroundStateSyncProvider);                       // start-up step "foregroundStateSync"
//   Subscription s = container.listen(desktopMessageNotifierProvider, onActivity);   //
//   "desktopMessageNotifier" spawn(container.read(localNotificationsServiceProvider)->cancelForChat(chatId,
//   newestId), u"[notifications]"_s);
//
// Everything here lives for the container's life. What these take from later subsystems is in
// notification_sources.h. UI thread only.
#pragma once

#include "app/core/notifications/app_group_store.h"
#include "app/core/notifications/app_group_unread_sync.h"
#include "app/core/notifications/chat_activity.h"
#include "app/core/notifications/desktop_message_notifier.h"
#include "app/core/notifications/foreground_state_store.h"
#include "app/core/notifications/local_notifications_service.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/notifications/seen_event_registry.h"
#include "app/core/notifications/server_unread_remainder.h"
#include "app/core/notifications/workspace_logo_mirror.h"
#include "app/core/notifications/workspace_logo_store.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/seen/seen_providers.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QDir>

#include <functional>
#include <memory>
#include <variant>

namespace halvoren {

inline const auto localNotificationsServiceProvider =
    foundation::Provider<std::shared_ptr<LocalNotificationsService>>::keepAlive(
        QStringLiteral("localNotificationsServiceProvider"), [](foundation::Ref& ref) {
          return std::make_shared<LocalNotificationsService>(ref.watch(desktopNotificationsProvider),
                                                             ref.watch(kvDaoProvider));
        });

// Recomputed whenever the foreground flag or the route's chat changes.
inline const auto gateContextProvider = foundation::Provider<GateContext>::keepAlive(
    QStringLiteral("gateContextProvider"), [](foundation::Ref& ref) {
      return GateContext{.foreground = ref.watch(appResumedProvider),
                         .activeChatId = ref.watch(openChatIdProvider)};
    });

inline const auto foregroundStateStoreProvider =
    foundation::Provider<std::shared_ptr<ForegroundStateStore>>::keepAlive(
        QStringLiteral("foregroundStateStoreProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ForegroundStateStore>(ref.watch(kvDaoProvider),
                                                        ref.watch(foundation::clockProvider));
        });

// Writes the foreground keys for the current gate and for every later one (not awaited).
std::monostate buildForegroundStateSync(foundation::Ref& ref);
inline const auto foregroundStateSyncProvider = foundation::Provider<std::monostate>::keepAlive(
    QStringLiteral("foregroundStateSyncProvider"), buildForegroundStateSync);

inline const auto seenEventRegistryProvider =
    foundation::Provider<std::shared_ptr<SeenEventRegistry>>::keepAlive(
        QStringLiteral("seenEventRegistryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<SeenEventRegistry>(ref.watch(seenEventsDaoProvider),
                                                     ref.watch(foundation::clockProvider));
        });

inline const auto desktopNotifierMemoryProvider =
    foundation::Provider<std::shared_ptr<DesktopNotifierMemory>>::keepAlive(
        QStringLiteral("desktopNotifierMemoryProvider"),
        [](foundation::Ref&) { return std::make_shared<DesktopNotifierMemory>(); });

inline const auto desktopMessageNotifierProvider =
    foundation::NotifierProvider<DesktopMessageNotifier>::keepAlive(
        QStringLiteral("desktopMessageNotifierProvider"));

inline const auto appGroupStoreProvider = foundation::Provider<std::shared_ptr<AppGroupStore>>::keepAlive(
    QStringLiteral("appGroupStoreProvider"), [](foundation::Ref&) -> std::shared_ptr<AppGroupStore> {
      return std::make_shared<InertAppGroupStore>();
    });

inline const auto appIconBadgeProvider = foundation::Provider<std::shared_ptr<AppIconBadge>>::keepAlive(
    QStringLiteral("appIconBadgeProvider"),
    [](foundation::Ref&) { return std::make_shared<AppIconBadge>(); });

// Start-up step "appIconBadge": holds the badge for the process and does nothing else.
inline const auto appIconBadgeSyncProvider = foundation::Provider<std::shared_ptr<AppIconBadge>>::keepAlive(
    QStringLiteral("appIconBadgeSyncProvider"),
    [](foundation::Ref& ref) { return ref.read(appIconBadgeProvider); });

inline const auto workspaceLogoStoreProvider =
    foundation::Provider<std::shared_ptr<WorkspaceLogoStore>>::keepAlive(
        QStringLiteral("workspaceLogoStoreProvider"),
        [](foundation::Ref& ref) { return std::make_shared<WorkspaceLogoStore>(ref.watch(kvDaoProvider)); });

// The directory "push-logos" under the application support directory (not created here).
inline const auto pushLogoDirectoryProvider = foundation::Provider<std::function<QString()>>::keepAlive(
    QStringLiteral("pushLogoDirectoryProvider"), [](foundation::Ref& ref) -> std::function<QString()> {
      auto directories = ref.watch(appDirectoriesProvider);
      return [directories] {
        return QDir(directories->applicationSupportDirectory()).filePath(QStringLiteral("push-logos"));
      };
    });

// Start-up step "workspaceLogoMirror": follows the session and the user's workspace list for the process.
std::shared_ptr<WorkspaceLogoMirror> buildWorkspaceLogoMirror(foundation::Ref& ref);
inline const auto workspaceLogoMirrorProvider =
    foundation::Provider<std::shared_ptr<WorkspaceLogoMirror>>::keepAlive(
        QStringLiteral("workspaceLogoMirrorProvider"), buildWorkspaceLogoMirror);

inline const auto serverUnreadRemainderProvider =
    foundation::NotifierProvider<ServerUnreadRemainder>::keepAlive(
        QStringLiteral("serverUnreadRemainderProvider"));

std::shared_ptr<AppGroupUnreadSync> buildAppGroupUnreadSyncState(foundation::Ref& ref);
inline const auto appGroupUnreadSyncStateProvider =
    foundation::Provider<std::shared_ptr<AppGroupUnreadSync>>::keepAlive(
        QStringLiteral("appGroupUnreadSyncStateProvider"), buildAppGroupUnreadSyncState);

// Start-up step "appGroupUnreadSync".
std::shared_ptr<AppGroupUnreadSync> buildAppGroupUnreadSync(foundation::Ref& ref);
inline const auto appGroupUnreadSyncProvider =
    foundation::Provider<std::shared_ptr<AppGroupUnreadSync>>::keepAlive(
        QStringLiteral("appGroupUnreadSyncProvider"), buildAppGroupUnreadSync);

// The chats tab badge: the loaded list's own unread count plus the remainder.
inline const auto chatsTabUnreadCountProvider = foundation::Provider<qint64>::autoDispose(
    QStringLiteral("chatsTabUnreadCountProvider"), [](foundation::Ref& ref) {
      return unreadTotalOf(ref.watch(chatListRowsProvider).value_or(QList<ChatRowSummary>())) +
             ref.watch(serverUnreadRemainderProvider);
    });

}  // namespace halvoren
