#include "app/main/app_session_reset_steps.h"

#include "app/core/notifications/notification_providers.h"
#include "app/core/notifications/push_services.h"
#include "app/core/search/recent/recent_search_controller.h"
#include "app/core/uploads/upload_providers.h"
#include "app/features/chat/application/read_watermarks.h"
#include "app/features/chat/data/outbox_file_store_providers.h"
#include "app/features/presence/presence_providers.h"

#include <QtCore/QDir>

namespace halvoren {
namespace {

QCoro::Task<> deletePushToken(foundation::ProviderContainer* container) {
  co_await container->read(pushTokenControllerProvider)->deleteToken();
}

QCoro::Task<> withdrawNotifications(foundation::ProviderContainer* container) {
  co_await container->read(localNotificationsServiceProvider)->cancelAllShown();
}

QCoro::Task<> clearAppGroupStore(foundation::ProviderContainer* container) {
  auto store = container->read(appGroupStoreProvider);
  co_await store->clearAvatars();
  co_await store->setAvatarOwner(std::nullopt);
}

}  // namespace

void registerAppSessionResetSteps(SessionResetRegistry& registry) {
  registry.add(SessionResetStep::pushToken, QStringLiteral("push token"),
               [](foundation::ProviderContainer& c) { return deletePushToken(&c); });
  registry.addSync(SessionResetStep::uploads, QStringLiteral("uploads"),
                   [](foundation::ProviderContainer& c) { c.read(uploadControllerProvider)->cancelAll(); });
  registry.addSync(SessionResetStep::outboxFiles, QStringLiteral("outbox files"),
                   [](foundation::ProviderContainer& c) { c.read(outboxFileStoreProvider)->deleteAll(); });
  registry.add(SessionResetStep::appGroupStore, QStringLiteral("app group store"),
               [](foundation::ProviderContainer& c) { return clearAppGroupStore(&c); });
  registry.addSync(SessionResetStep::workspaceLogoFolder, QStringLiteral("workspace logo folder"),
                   [](foundation::ProviderContainer& c) {
                     const QString folder = c.read(pushLogoDirectoryProvider)();
                     if (!folder.isEmpty()) QDir(folder).removeRecursively();
                   });
  registry.add(SessionResetStep::notifications, QStringLiteral("notifications"),
               [](foundation::ProviderContainer& c) { return withdrawNotifications(&c); });
  registry.addSync(SessionResetStep::presenceState, QStringLiteral("presence"),
                   [](foundation::ProviderContainer& c) { c.invalidate(onlinePresenceControllerProvider); });
  registerRecentSearchReset(registry);
  registry.addSync(SessionResetStep::chatReadWatermarks, QStringLiteral("chat read watermarks"),
                   [](foundation::ProviderContainer& c) { c.read(chatReadWatermarksProvider)->clear(); });
}

}  // namespace halvoren
