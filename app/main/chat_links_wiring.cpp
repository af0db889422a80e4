#include "app/main/chat_links_wiring.h"

#include "app/features/chat/application/conversation/own_message_sent.h"
#include "app/features/chat/application/folder_state/selected_chat_folder.h"
#include "app/features/chat/application/list/chat_list_link.h"
#include "app/features/chat/application/list/chat_list_sources.h"
#include "app/features/chat/application/list_views/archive_list_refresh.h"
#include "app/features/chat/application/list_views/chat_list_lookups.h"
#include "app/features/chat/application/manage/created_chat_list_refresh.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

// A quiet refresh of the chat list that nobody awaits.
std::function<void()> spawnedChatListRefresh(foundation::Ref& ref) {
  ChatListRefresh refresh = ref.read(chatListRefreshProvider);
  return [refresh] { foundation::spawn(refresh(), QStringLiteral("[ChatList]")); };
}

}  // namespace

std::vector<foundation::Override> chatLinksOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(chatListSelectedFolderProvider.overrideWith([](foundation::Ref& ref) {
    return std::optional<ChatFolderDef>(ref.watch(selectedChatFolderProvider));
  }));
  overrides.push_back(archiveListRefreshProvider.overrideWith(
      [](foundation::Ref& ref) { return ArchiveListRefresh(spawnedChatListRefresh(ref)); }));
  overrides.push_back(createdChatListRefreshProvider.overrideWith(
      [](foundation::Ref& ref) { return CreatedChatListRefresh(spawnedChatListRefresh(ref)); }));
  overrides.push_back(chatListLoadedRowsProvider.overrideWith(
      [](foundation::Ref& ref) { return ChatListLoadedRows(ref.read(chatListLinkProvider).loadedRows); }));
  overrides.push_back(ownMessageSentProvider.overrideWith([](foundation::Ref& ref) {
    return OwnMessageSent(ref.read(chatListLinkProvider).noteOwnMessageSent);
  }));
  overrides.push_back(chatReadLocallyProvider.overrideWith(
      [](foundation::Ref& ref) { return ChatReadLocally(ref.read(chatListLinkProvider).clearUnread); }));
  return overrides;
}

}  // namespace halvoren
