#include "app/features/chat/application/search_sources/chat_search_sources.h"

#include "app/core/auth/current_user.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/core/preferences/language_providers.h"
#include "app/features/chat/application/search_sources/chats_search_source.h"
#include "app/features/chat/application/search_sources/messages_search_source.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/l10n/search_strings.h"

namespace halvoren {

ChatSearchTitles chatSearchTitles(const SearchStrings& texts) {
  return ChatSearchTitles{texts.searchSavedMessagesTitle(), texts.searchServiceChatTitle(),
                          texts.searchConversationFallbackTitle()};
}

SearchSourceList buildChatSearchSources(foundation::Ref& ref) {
  auto repo = ref.watch(chatRepositoryProvider);
  const auto userValue = ref.watch(currentUserIdProvider);
  const std::optional<qint64> userId = userValue.hasValue() ? *userValue.value() : std::nullopt;
  const AppLocalizations* texts = ref.watch(localizationsOutsideScreensProvider);
  const auto scopeValue = ref.watch(effectiveChatScopeProvider);
  const ListScope scope = scopeValue.hasValue() ? *scopeValue.value() : ListScope::all;
  const ChatSearchTitles titles = chatSearchTitles(*texts);
  auto rowTitles = std::make_shared<ChatRowTitles>(repo, userId, titles);

  return {
      std::make_shared<ChatsSearchSource>(repo, userId, texts, titles),
      std::make_shared<MessagesSearchSource>(repo, rowTitles),
      std::make_shared<ChatsGlobalSearchSource>(repo, userId, texts, titles, scope),
      std::make_shared<MessagesGlobalSearchSource>(repo, rowTitles, scope),
      MessagesGlobalSearchSource::files(repo, rowTitles, scope),
      MessagesGlobalSearchSource::links(repo, rowTitles, scope),
  };
}

}  // namespace halvoren
