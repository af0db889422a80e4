#include "app/core/notifications/notification_sources.h"

namespace halvoren {

const foundation::Provider<std::optional<QList<ChatRowSummary>>> chatListRowsProvider =
    foundation::Provider<std::optional<QList<ChatRowSummary>>>::keepAlive(
        QStringLiteral("chatListRowsProvider"),
        [](foundation::Ref&) { return std::optional<QList<ChatRowSummary>>(); });

const foundation::Provider<std::optional<qint64>> openChatIdProvider =
    foundation::Provider<std::optional<qint64>>::keepAlive(
        QStringLiteral("openChatIdProvider"), [](foundation::Ref&) { return std::optional<qint64>(); });

const foundation::Provider<RouteOpener> notificationRouteOpenerProvider =
    foundation::Provider<RouteOpener>::keepAlive(QStringLiteral("notificationRouteOpenerProvider"),
                                                 [](foundation::Ref&) { return RouteOpener(); });

const foundation::Provider<WindowRaiser> notificationWindowRaiserProvider =
    foundation::Provider<WindowRaiser>::keepAlive(QStringLiteral("notificationWindowRaiserProvider"),
                                                  [](foundation::Ref&) { return WindowRaiser(); });

const foundation::Provider<ChatUnreadSources> chatUnreadSourcesProvider =
    foundation::Provider<ChatUnreadSources>::keepAlive(QStringLiteral("chatUnreadSourcesProvider"),
                                                       [](foundation::Ref&) { return ChatUnreadSources{}; });

const foundation::Provider<std::shared_ptr<foundation::DesktopNotifications>> desktopNotificationsProvider =
    foundation::Provider<std::shared_ptr<foundation::DesktopNotifications>>::keepAlive(
        QStringLiteral("desktopNotificationsProvider"),
        [](foundation::Ref&) -> std::shared_ptr<foundation::DesktopNotifications> {
          return std::make_shared<foundation::LoggingDesktopNotifications>();
        });

const foundation::Provider<QString> notificationAppIconFileProvider =
    foundation::Provider<QString>::keepAlive(QStringLiteral("notificationAppIconFileProvider"),
                                             [](foundation::Ref&) { return QString(); });

const foundation::Provider<AuthorAvatarLookup> notificationAuthorAvatarProvider =
    foundation::Provider<AuthorAvatarLookup>::keepAlive(
        QStringLiteral("notificationAuthorAvatarProvider"),
        [](foundation::Ref&) { return AuthorAvatarLookup(); });

const foundation::Provider<std::optional<qint64>> taskAttentionCountProvider =
    foundation::Provider<std::optional<qint64>>::keepAlive(
        QStringLiteral("taskAttentionCountProvider"),
        [](foundation::Ref&) { return std::optional<qint64>(); });

const foundation::Provider<std::optional<QList<WorkspaceLogoSource>>> workspaceLogoSourcesProvider =
    foundation::Provider<std::optional<QList<WorkspaceLogoSource>>>::keepAlive(
        QStringLiteral("workspaceLogoSourcesProvider"),
        [](foundation::Ref&) { return std::optional<QList<WorkspaceLogoSource>>(); });

}  // namespace halvoren
