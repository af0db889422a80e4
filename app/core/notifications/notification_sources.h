// What the notification services take from subsystems built later (chat list, read state, router) and from
// the platform, as providers with safe empty defaults. Start-up (or the owning subsystem) overrides them:
//
//   chatListRowsProvider          the chat list controller's current list mapped to ChatRowSummary
//                                 (none while it has no value)
//   openChatIdProvider            the chat id of the current route ("/chat/<id>"), none otherwise
//   notificationRouteOpenerProvider  opens a location above the screens that lead to it (openOnStack)
//   notificationWindowRaiserProvider brings the client's window forward and gives it the keyboard, with the
//                                 desktop's activation token of the click when there is one
//   chatUnreadSourcesProvider     the chat repository's server unread total, the chat subsystem's
//                                 serverSideVisibleUnread and the server unread snapshot's clear()
//   desktopNotificationsProvider  the system notification facility (logging until start-up gives the
//                                 platform's)
//   notificationAppIconFileProvider  the application's icon as a picture file for the notification service
//                                 (empty: the desktop's default icon)
//   notificationAuthorAvatarProvider the avatar key of a chat member as the client last cached it (none
//                                 when it knows none)
//   taskAttentionCountProvider    the tasks that need the user's attention (none while it has no value)
//   workspaceLogoSourcesProvider  the user's workspaces (myWorkspacesProvider) as id, name and logo URL
//
//   ProviderContainer c({chatListRowsProvider.overrideWith([](Ref& ref) { return toSummaries(ref.watch(…));
//   })});
//
// Until they are overridden nothing is announced for want of a chat row (titles fall back), no route is
// opened, and the unread remainder stays 0. UI thread only.
#pragma once

#include "app/core/notifications/chat_activity.h"
#include "app/core/notifications/workspace_logo_mirror.h"

#include "foundation/di/provider.h"
#include "foundation/ports/desktop_notifications.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

extern const foundation::Provider<std::optional<QList<ChatRowSummary>>> chatListRowsProvider;

extern const foundation::Provider<std::optional<qint64>> openChatIdProvider;

using RouteOpener = std::function<void(const QString& location)>;
extern const foundation::Provider<RouteOpener> notificationRouteOpenerProvider;

using WindowRaiser = std::function<void(const QString& activationToken)>;
extern const foundation::Provider<WindowRaiser> notificationWindowRaiserProvider;

struct ChatUnreadSources {
  // GET /api/v1/chats/unread-total: the total (negative counts as 0), none without data or on any failure.
  std::function<QCoro::Task<std::optional<qint64>>()> fetchUnreadTotal;
  // The unread count of the given rows as the server counts it (unread rows plus rows read locally that the
  // server has not heard of yet).
  std::function<qint64(const QList<ChatRowSummary>&)> serverSideVisibleUnread;
  std::function<void()> clearServerUnreadSnapshot;
};
extern const foundation::Provider<ChatUnreadSources> chatUnreadSourcesProvider;

extern const foundation::Provider<std::shared_ptr<foundation::DesktopNotifications>>
    desktopNotificationsProvider;

extern const foundation::Provider<QString> notificationAppIconFileProvider;

// The avatar key of user `userId` in chat `chatId` as the client holds it, or none; never throws.
using AuthorAvatarLookup = std::function<QCoro::Task<std::optional<QString>>(qint64 chatId, qint64 userId)>;
extern const foundation::Provider<AuthorAvatarLookup> notificationAuthorAvatarProvider;

extern const foundation::Provider<std::optional<qint64>> taskAttentionCountProvider;

extern const foundation::Provider<std::optional<QList<WorkspaceLogoSource>>> workspaceLogoSourcesProvider;

}  // namespace halvoren
