#include "app/main/app_session_reset_steps.h"

#include "app/main/chat_list_wiring.h"

#include "app/core/notifications/notification_providers.h"
#include "app/core/notifications/push_services.h"
#include "app/core/platform/clipboard_media.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/search/recent/recent_search_controller.h"
#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/uploads/upload_providers.h"
#include "app/features/chat/application/read_watermarks.h"
#include "app/features/chat/application/voice/voice_player_controller.h"
#include "app/features/chat/data/chat_unread_snapshot.h"
#include "app/features/chat/data/outbox_file_store_providers.h"
#include "app/features/presence/application/presence_providers.h"
#include "app/main/chat_views_wiring.h"
#include "app/main/forms_wiring.h"
#include "app/main/membership_join_wiring.h"
#include "app/main/songs_data_wiring.h"
#include "app/main/songs_wiring.h"
#include "app/main/storage_wiring.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"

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

// One of the cached tables the local data step empties: its failure is printed and the reset goes on, as for
// the tables the local data reset clears itself.
QCoro::Task<> clearChatContentCache(foundation::ProviderContainer* container) {
  auto content = container->read(chatContentCacheDaoProvider);
  std::exception_ptr failure;
  try {
    co_await content->clearAll();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(QStringLiteral("[LocalDataReset] clearing chat content cache failed: ") +
                           foundation::describeException(failure));
  }
}

}  // namespace

void registerAppSessionResetSteps(SessionResetRegistry& registry) {
  registry.add(SessionResetStep::pushToken, QStringLiteral("push token"),
               [](foundation::ProviderContainer& c) { return deletePushToken(&c); });
  registry.addSync(SessionResetStep::uploads, QStringLiteral("uploads"),
                   [](foundation::ProviderContainer& c) { c.read(uploadControllerProvider)->cancelAll(); });
  // The media, files, voice and links tabs of the chats this user opened.
  registry.add(SessionResetStep::localData, QStringLiteral("chat content cache"),
               [](foundation::ProviderContainer& c) { return clearChatContentCache(&c); });
  registry.addSync(SessionResetStep::outboxFiles, QStringLiteral("outbox files"),
                   [](foundation::ProviderContainer& c) { c.read(outboxFileStoreProvider)->deleteAll(); });
  // Pasted pictures and received files staged for the clipboard, this user's.
  registry.addSync(
      SessionResetStep::mediaFileCaches, QStringLiteral("clipboard files"),
      [](foundation::ProviderContainer& c) { c.read(clipboardMediaAccessProvider)->removeClipboardFiles(); });
  registry.add(SessionResetStep::appGroupStore, QStringLiteral("app group store"),
               [](foundation::ProviderContainer& c) { return clearAppGroupStore(&c); });
  registry.addSync(SessionResetStep::workspaceLogoFolder, QStringLiteral("workspace logo folder"),
                   [](foundation::ProviderContainer& c) {
                     const QString folder = c.read(pushLogoDirectoryProvider)();
                     if (!folder.isEmpty()) QDir(folder).removeRecursively();
                   });
  registry.add(SessionResetStep::notifications, QStringLiteral("notifications"),
               [](foundation::ProviderContainer& c) { return withdrawNotifications(&c); });
  // The player exists once a voice clip was played: nothing to stop before that.
  registry.addSync(SessionResetStep::voicePlayer, QStringLiteral("voice player"),
                   [](foundation::ProviderContainer& c) {
                     if (c.exists(voicePlayerControllerProvider))
                       c.read(voicePlayerControllerProvider.notifier())->resetForLogout();
                   });
  registry.addSync(SessionResetStep::presenceState, QStringLiteral("presence"),
                   [](foundation::ProviderContainer& c) { c.invalidate(onlinePresenceControllerProvider); });
  registerChatViewsResetSteps(registry);
  registerRecentSearchReset(registry);
  registry.addSync(SessionResetStep::chatReadWatermarks, QStringLiteral("chat read watermarks"),
                   [](foundation::ProviderContainer& c) { c.read(chatReadWatermarksProvider)->clear(); });
  // The previous user's per-chat counts would otherwise stand until the next user's first chat list page.
  registry.addSync(SessionResetStep::chatReadWatermarks, QStringLiteral("server unread snapshot"),
                   [](foundation::ProviderContainer& c) { c.read(serverUnreadSnapshotProvider)->clear(); });
  registerChatListResetSteps(registry);
  registerMembershipJoinResetSteps(registry);
  registerSongsDataResetSteps(registry);
  registerSongsResetSteps(registry);
  registerFormsResetSteps(registry);
  registerStorageResetSteps(registry);
}

}  // namespace halvoren
