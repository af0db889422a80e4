#include "app/main/root/root_layers.h"

#include "app/core/config/config_providers.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/home_intents.h"
#include "app/core/notifications/chat_activity.h"
#include "app/core/notifications/chat_activity_arbiter.h"
#include "app/core/notifications/notification_providers.h"
#include "app/core/platform/platform_services.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/banners/environment_banner.h"
#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/l10n/notifications_strings.h"
#include "app/main/root/halvor_app.h"

#include "foundation/async/spawn.h"

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

// Keeps a layer's subscription for as long as the root view lives.
class LayerSubscription : public QObject {
 public:
  LayerSubscription(foundation::Subscription subscription, QObject* owner)
      : QObject(owner), subscription_(std::move(subscription)) {}

 private:
  foundation::Subscription subscription_;
};

}  // namespace

RootLayerFactory environmentBannerLayer() {
  return [](RootLayerContext& context, QWidget* content) -> QWidget* {
    return new EnvironmentBanner(context.container.read(appEnvironmentProvider).name(), content);
  };
}

RootLayerFactory incomingMessageBannerLayer() {
  return [](RootLayerContext& context, QWidget* content) -> QWidget* {
    std::weak_ptr<foundation::Router> router = context.router;
    new LayerSubscription(
        context.container.listen(desktopMessageNotifierProvider,
                                 [router](const auto&, const std::optional<SurfaceChatActivity>& activity) {
                                   auto r = router.lock();
                                   if (activity && r) presentIncomingMessage(*activity, r);
                                 }),
        context.app);
    return content;
  };
}

RootLayerList defaultRootLayers(foundation::Ref&) {
  return std::make_shared<const std::vector<RootLayerFactory>>(
      std::vector<RootLayerFactory>{environmentBannerLayer(), incomingMessageBannerLayer()});
}

void presentIncomingMessage(const SurfaceChatActivity& activity,
                            const std::shared_ptr<foundation::Router>& router) {
  if (activity.surface != ChatActivitySurface::inAppBanner) return;
  auto* root = dynamic_cast<QWidget*>(router->overlayHost());
  if (!root) return;
  AppOverlay* overlay = AppOverlay::of(root);
  if (!overlay) return;
  IncomingMessage message;
  const QString fallback = NotificationsStrings::of(root).notificationsNewMessageTitle();
  message.title = activity.title.value_or(fallback);
  // A file or a picture comes with no text: the banner then names its sender, as the desktop's notification does.
  message.body = composeChatActivityBody(activity, fallback);
  message.chatId = activity.chatId;
  message.avatarSeed = activity.avatarSeed.value_or(activity.chatId);
  message.avatarUrl = activity.avatarUrl;
  // The face the chat's row and the desktop's notification show: the photo, the initials on the chat's
  // colour until it has come.
  message.avatar = [](QWidget* parent, const QString& name, qint64 seed, const std::optional<QString>& url) {
    auto* avatar = new HalvorenAvatar(name, seed, kIncomingMessageAvatarSize, parent);
    avatar->setAvatarUrl(url);
    return avatar;
  };
  std::weak_ptr<foundation::Router> weakRouter = router;
  QPointer<QWidget> window = root->window();
  const qint64 chatId = activity.chatId;
  showIncomingMessageBannerVia(overlay, std::move(message), [weakRouter, window, chatId] {
    auto r = weakRouter.lock();
    if (!r) return;
    const QSizeF size = window ? QSizeF(window->size()) : QSizeF();
    r->go(layoutAwareChatDestination(size, AppRoutes::chatPath(chatId)));
  });
  foundation::spawn(AlertSignal::incomingMessage(), QStringLiteral("[IncomingMessage]"));
}

const foundation::Provider<RootLayerList> rootLayerFactoriesProvider =
    foundation::Provider<RootLayerList>::keepAlive(QStringLiteral("rootLayerFactoriesProvider"),
                                                   &defaultRootLayers);

}  // namespace halvoren
