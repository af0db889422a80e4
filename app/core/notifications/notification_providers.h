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

extern const foundation::Provider<std::shared_ptr<LocalNotificationsService>>
    localNotificationsServiceProvider;

// Recomputed whenever the foreground flag or the route's chat changes.
extern const foundation::Provider<GateContext> gateContextProvider;

extern const foundation::Provider<std::shared_ptr<ForegroundStateStore>> foregroundStateStoreProvider;

// Writes the foreground keys for the current gate and for every later one (not awaited).
std::monostate buildForegroundStateSync(foundation::Ref& ref);
extern const foundation::Provider<std::monostate> foregroundStateSyncProvider;

extern const foundation::Provider<std::shared_ptr<SeenEventRegistry>> seenEventRegistryProvider;

extern const foundation::Provider<std::shared_ptr<DesktopNotifierMemory>> desktopNotifierMemoryProvider;

extern const foundation::NotifierProvider<DesktopMessageNotifier> desktopMessageNotifierProvider;

extern const foundation::Provider<std::shared_ptr<AppGroupStore>> appGroupStoreProvider;

extern const foundation::Provider<std::shared_ptr<AppIconBadge>> appIconBadgeProvider;

// Start-up step "appIconBadge": holds the badge for the process and does nothing else.
extern const foundation::Provider<std::shared_ptr<AppIconBadge>> appIconBadgeSyncProvider;

extern const foundation::Provider<std::shared_ptr<WorkspaceLogoStore>> workspaceLogoStoreProvider;

// The directory "push-logos" under the application support directory (not created here).
extern const foundation::Provider<std::function<QString()>> pushLogoDirectoryProvider;

// Start-up step "workspaceLogoMirror": follows the session and the user's workspace list for the process.
std::shared_ptr<WorkspaceLogoMirror> buildWorkspaceLogoMirror(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<WorkspaceLogoMirror>> workspaceLogoMirrorProvider;

extern const foundation::NotifierProvider<ServerUnreadRemainder> serverUnreadRemainderProvider;

std::shared_ptr<AppGroupUnreadSync> buildAppGroupUnreadSyncState(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<AppGroupUnreadSync>> appGroupUnreadSyncStateProvider;

// Start-up step "appGroupUnreadSync".
std::shared_ptr<AppGroupUnreadSync> buildAppGroupUnreadSync(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<AppGroupUnreadSync>> appGroupUnreadSyncProvider;

// The chats tab badge: the loaded list's own unread count plus the remainder.
extern const foundation::Provider<qint64> chatsTabUnreadCountProvider;

}  // namespace halvoren
