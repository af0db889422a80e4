#include "app/core/notifications/desktop_message_notifier.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/config/config_providers.h"
#include "app/core/notifications/chat_activity_arbiter.h"
#include "app/core/notifications/notification_picture.h"
#include "app/core/notifications/notification_providers.h"
#include "app/core/notifications/push_route.h"
#include "app/core/platform/platform_services.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/l10n/notifications_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

const QString kDesktopMessageNotifierArea = QStringLiteral("[notifications]");

std::optional<qint64> watchSignedInUserId(foundation::Ref& ref) {
  return ref.watch(currentUserIdProvider.select(
      [](const foundation::AsyncValue<std::optional<qint64>>& value) -> std::optional<qint64> {
        return value.hasValue() ? *value.value() : std::nullopt;
      }));
}

// Opens a route from a notification, only while the session is Authenticated; a route arriving in any other
// state (signed out, still resolving) is dropped, not held.
RouteOpener guardedOpener(foundation::ProviderContainer* container, foundation::LifetimeToken alive) {
  return [container, alive](const QString& location) {
    if (!alive || container->isDisposed()) return;
    if (container->read(authStateControllerProvider).kind() != AuthState::Kind::Authenticated) return;
    if (auto open = container->read(notificationRouteOpenerProvider)) open(location);
  };
}

QCoro::Task<> initialiseService(std::shared_ptr<LocalNotificationsService> service, RouteOpener open,
                                WindowRaiser raiseWindow) {
  co_await service->init(open, raiseWindow);
  const std::optional<QString> launchRoute = co_await service->takeLaunchRoute();
  if (launchRoute) open(*launchRoute);
}

// Where the sender's picture comes from; none of it when the client has no avatar cache or no environment.
NotificationPictureSources pictureSources(foundation::ProviderContainer* container,
                                          const SurfaceChatActivity& activity) {
  NotificationPictureSources sources;
  try {
    sources.authorAvatar = container->read(notificationAuthorAvatarProvider);
    if (!activity.avatarUrl && !sources.authorAvatar) return {};
    const AppEnvironment env = container->read(appEnvironmentProvider);
    sources.bases = MediaUrlBases{env.apiBaseUrl(), env.cdnBaseUrl()};
    sources.avatarCache = container->read(avatarCacheManagerProvider);
    sources.clock = container->read(foundation::clockProvider);
  } catch (...) {
    return {};
  }
  return sources;
}

struct DesktopNotificationText {
  QString body;
  qint64 chatId = 0;
  QString eventId;
  std::optional<qint64> messageId;
  std::optional<QString> route;
  QString title;
};

// Shows the notification once its picture is found or the short wait for it is over; a chat the user opened
// meanwhile gets none.
QCoro::Task<> showWithPicture(foundation::ProviderContainer* container, foundation::LifetimeToken alive,
                              std::shared_ptr<LocalNotificationsService> service,
                              SurfaceChatActivity activity, DesktopNotificationText text) {
  NotificationPictureSources sources = pictureSources(container, activity);
  const std::optional<QString> picture =
      co_await notificationPicture(std::move(activity), std::move(sources));
  if (!alive || container->isDisposed()) co_return;
  if (container->read(gateContextProvider).isViewing(text.chatId)) co_return;
  co_await service->show(text.body, text.chatId, text.eventId, text.messageId, text.route, text.title,
                         picture);
}

}  // namespace

DesktopMessageNotifier::DesktopMessageNotifier(foundation::Ref& ref)
    : StateNotifier(std::nullopt, foundation::NotifyPolicy::Always), container_(&ref.container()) {
  memory_ = ref.watch(desktopNotifierMemoryProvider);

  auto attention = ref.read(windowAttentionProvider);
  ref.listen(appResumedProvider, [attention](const std::optional<bool>&, bool resumed) {
    if (resumed) foundation::spawn(attention->cancel(), kDesktopMessageNotifierArea);
  });

  const std::optional<qint64> userId = watchSignedInUserId(ref);
  if (!userId) {
    memory_->lastSurfaced.clear();
    return;
  }

  ref.listen(
      chatListRowsProvider,
      [this](const auto&, const std::optional<QList<ChatRowSummary>>& rows) {
        if (rows) rows_ = *rows;
      },
      true);

  if (!memory_->serviceInitialised) {
    memory_->serviceInitialised = true;
    foundation::spawn(initialiseService(ref.read(localNotificationsServiceProvider),
                                        guardedOpener(container_, memory_->lifetime.token()),
                                        ref.read(notificationWindowRaiserProvider)),
                      kDesktopMessageNotifierArea);
  }

  const qint64 user = *userId;
  ref.own(ref.watch(userRealtimeEventsProvider).listen([this, user](const UserRealtimeEvent& event) {
    if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) handleChatActivity(*activity, user);
  }));
}

void DesktopMessageNotifier::handleChatActivity(const ChatActivityEvent& event, qint64 userId) {
  if (!mounted()) return;
  const GateContext gate = container_->read(gateContextProvider);
  const bool lifecycleKnown = container_->read(appLifecycleProvider.notifier())->stateKnown();
  std::optional<ChatRowSummary> row;
  for (const auto& candidate : rows_) {
    if (candidate.id == event.chatId) {
      row = candidate;
      break;
    }
  }
  std::optional<qint64> lastSurfaced;
  if (auto it = memory_->lastSurfaced.constFind(event.chatId); it != memory_->lastSurfaced.constEnd()) {
    lastSurfaced = *it;
  }

  const ChatActivityDecision decision =
      decideChatActivity(event, row, userId, gate, lastSurfaced, lifecycleKnown);
  const auto* activity = std::get_if<SurfaceChatActivity>(&decision);
  if (!activity) return;

  // Recorded before anything is raised, so a repeat of this message arriving meanwhile is suppressed.
  if (activity->messageId) memory_->lastSurfaced.insert(activity->chatId, *activity->messageId);
  const SurfaceChatActivity surfaced = *activity;
  setState(surfaced);
  if (surfaced.surface == ChatActivitySurface::osNotification) {
    raiseDesktopNotification(surfaced);
    foundation::spawn(container_->read(windowAttentionProvider)->request(), kDesktopMessageNotifierArea);
  }
}

void DesktopMessageNotifier::raiseDesktopNotification(const SurfaceChatActivity& activity) {
  const NotificationsStrings texts(*container_->read(localizationsOutsideScreensProvider));
  const QString fallbackTitle = texts.notificationsNewMessageTitle();
  const QString title = activity.title.value_or(fallbackTitle);
  const QString body = composeChatActivityBody(activity, fallbackTitle);
  const QString eventId =
      QStringLiteral("chat-activity:%1:%2")
          .arg(activity.chatId)
          .arg(activity.messageId ? QString::number(*activity.messageId) : QStringLiteral("null"));
  const auto route = sanitizePushRoute(QStringLiteral("/chat/") + QString::number(activity.chatId));
  auto service = container_->read(localNotificationsServiceProvider);
  foundation::spawn(showWithPicture(container_, memory_->lifetime.token(), std::move(service), activity,
                                    DesktopNotificationText{body, activity.chatId, eventId,
                                                            activity.messageId, route, title}),
                    kDesktopMessageNotifierArea);
}

std::monostate buildForegroundStateSync(foundation::Ref& ref) {
  auto store = ref.watch(foregroundStateStoreProvider);
  ref.listen(
      gateContextProvider,
      [store](const auto&, const GateContext& gate) {
        foundation::spawn(store->write(gate.activeChatId), kDesktopMessageNotifierArea);
      },
      true);
  return {};
}

}  // namespace halvoren
