#include "app/features/chat/presentation/tab/chats_tab_view_model.h"

#include "app/features/chat/domain/chat_list_search.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"

#include "app/core/utils/search_tokens.h"

namespace halvoren {

namespace {

ChatsTabEmpty emptyKindFor(const ChatsTabInputs& in, const ChatsTabView& view, bool inList) {
  if (view.searching && !view.searchSettled) return ChatsTabEmpty::searchUnsettled;
  const bool allChats = in.folder.kind == ChatFolderKind::systemAll;
  if (!view.searching && in.folder.kind == ChatFolderKind::custom && in.folder.rules.manualOnly &&
      in.folder.alwaysChatIds.isEmpty()) {
    return ChatsTabEmpty::manualFolderEmpty;
  }
  if (in.topUp == ChatFolderTopUpStatus::running) return ChatsTabEmpty::toppingUp;
  if (in.topUp == ChatFolderTopUpStatus::ceiling) return ChatsTabEmpty::topUpCeiling;
  if (view.searching) return ChatsTabEmpty::nothingFound;
  if (allChats) return inList ? ChatsTabEmpty::noChatsInSpace : ChatsTabEmpty::noChats;
  const ChatFolderRules& rules = in.folder.rules;
  if ((rules.includeSmallGroups || rules.includeMinistries || rules.includeTasks) && !rules.manualOnly &&
      chatOriginMayBeMissing(in.rows, rules)) {
    return ChatsTabEmpty::originUnsupported;
  }
  return ChatsTabEmpty::folderEmpty;
}

}  // namespace

ChatsTabView chatsTabView(const ChatsTabInputs& in) {
  ChatsTabView view;
  const QString query = in.query.trimmed();
  view.searching = !query.isEmpty();
  view.searchSettled = !view.searching || in.serverHits.has_value();

  const ChatRows listable = listableChats(in.rows, in.blockedUserIds);
  ChatRows visible = filterChats(listable, query, in.savedTitle, in.serviceTitle);
  if (view.searching) {
    const ChatRows server = listableChats(in.serverHits.value_or(ChatRows()), in.blockedUserIds);
    visible = mergeChatSearchResults(visible, server, query, in.savedTitle, in.serviceTitle);
  }
  visible = filterChatsByFolder(visible, in.folder);
  if (view.searching && !searchQueryTokens(query).isEmpty()) {
    const ChatSearchSections sections =
        splitChatSearchResults(visible, query, in.savedTitle, in.serviceTitle);
    view.titleMatches = sections.titleMatches;
    view.contentMatches = sections.contentMatches;
  } else {
    view.titleMatches = visible;
  }
  if (view.searching && in.canStartChats && !searchQueryTokens(query).isEmpty()) {
    // People who already have a personal chat, loaded or found on the server, are offered as that chat.
    ChatRows known = in.rows;
    if (in.serverHits) known.append(*in.serverHits);
    const QList<Contact> scoped = in.scopeFilterOn && in.activeWorkspaceId
                                      ? filterContactsByScope(in.contacts, in.activeWorkspaceId)
                                      : in.contacts;
    view.contacts = contactChatTargets(scoped, known, query, {});
  }

  const bool allChats = in.folder.kind == ChatFolderKind::systemAll;
  if (in.scopeFilterOn) view.entries << ChatsTabEntry::otherWorkspaces;
  if (allChats && !view.searching && in.introRequestsCount > 0) view.entries << ChatsTabEntry::introRequests;
  if (allChats && !view.searching && in.archivedCount > 0) view.entries << ChatsTabEntry::archive;
  view.showTopUpRow = in.topUp == ChatFolderTopUpStatus::running;

  const bool noChats =
      view.titleMatches.isEmpty() && view.contentMatches.isEmpty() && view.contacts.isEmpty();
  if (!noChats) {
    view.layout = ChatsTabLayout::list;
  } else if (view.entries.isEmpty()) {
    view.layout = ChatsTabLayout::emptyOnly;
    view.empty = emptyKindFor(in, view, false);
  } else if (view.entries == QList<ChatsTabEntry>{ChatsTabEntry::otherWorkspaces}) {
    view.layout = ChatsTabLayout::otherWorkspacesThenEmpty;
    view.empty = emptyKindFor(in, view, true);
  } else {
    view.layout = ChatsTabLayout::list;
  }
  if (view.layout != ChatsTabLayout::list) view.showTopUpRow = false;
  return view;
}

}  // namespace halvoren
