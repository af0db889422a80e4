#include "app/main/chat_views_wiring.h"

#include "app/core/search/sources/search_sources_provider.h"
#include "app/core/session/session_reset_registry.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/features/chat/application/folder_state/chat_folder_display.h"
#include "app/features/chat/application/folder_state/chat_folder_top_up.h"
#include "app/features/chat/application/folder_state/chat_folders.h"
#include "app/features/chat/application/folder_state/chat_folders_sync.h"
#include "app/features/chat/application/folder_state/selected_chat_folder.h"
#include "app/features/chat/application/list/chat_list_sources.h"
#include "app/features/chat/application/search_sources/chat_search_sources.h"
#include "app/features/chat/presentation/content_tabs/chat_tab_images_providers.h"
#include "app/features/chat/presentation/media_cache_bubble_images.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"
#include "app/features/membership/application/blocked_users.h"
#include "app/main/contacts_wiring.h"
#include "app/main/groups_sync_wiring.h"
#include "app/main/ideas_sync_wiring.h"
#include "app/main/membership_wiring.h"
#include "app/main/ministries_sync_wiring.h"
#include "app/main/songs_sync_wiring.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

SyncDomainRunFactory chatFoldersSyncRun() {
  return [](foundation::Ref& ref, const QString&) -> SyncDomainRun {
    foundation::ProviderContainer* container = &ref.container();
    return [container]() -> QCoro::Task<> {
      return container->read(chatFoldersSyncProvider.notifier())->syncNow();
    };
  };
}

std::vector<foundation::Override> chatViewsOverrides() {
  SyncDomainRuns runs;
  runs.chatFolders = chatFoldersSyncRun();
  runs.members = membersSyncRun();
  runs.contacts = contactsSyncRun();
  runs.groups = groupsSyncRun();
  runs.attendance = attendanceSyncRun();
  runs.ministries = ministriesSyncRun();
  runs.songs = songsSyncRun();
  runs.ideas = ideasSyncRun();
  std::vector<foundation::Override> overrides;
  overrides.push_back(chatSearchSourcesProvider.overrideWith(
      [](foundation::Ref& ref) { return buildChatSearchSources(ref); }));
  overrides.push_back(syncDomainSourcesProvider.overrideWithValue(syncDomainSources(runs)));
  // The media tiles of the chats' content tabs load their pictures through the media cache.
  overrides.push_back(
      chatTabImagesProvider.overrideWith([](foundation::Ref& ref) -> std::shared_ptr<BubbleImageSource> {
        return std::make_shared<MediaCacheBubbleImages>(ref.watch(imageLoaderProvider),
                                                        ref.watch(mediaCacheManagerProvider));
      }));
  // Personal chats with blocked people leave the chats list, the folders' counts and pins and the list's
  // top-up as their messages leave the chat: one source for every reader.
  overrides.push_back(chatListBlockedUserIdsProvider.overrideWith(
      [](foundation::Ref& ref) { return ref.watch(blockedUserIdsProvider); }));
  return overrides;
}

void registerChatViewsResetSteps(SessionResetRegistry& registry) {
  registry.addSync(SessionResetStep::chatFolderState, QStringLiteral("chat folder state"),
                   [](foundation::ProviderContainer& c) {
                     c.invalidate(chatFoldersProvider);
                     c.invalidate(selectedChatFolderProvider);
                     c.invalidate(chatFolderDisplayProvider);
                     c.invalidate(chatFolderTopUpProvider);
                   });
}

}  // namespace halvoren
