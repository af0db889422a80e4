// The chat sources of global search, in the order the search shows them: chats and messages from the local
// cache, then the server's chats, messages, files and links. Start-up hands them to
// chatSearchSourcesProvider.
//
//   overrides.push_back(chatSearchSourcesProvider.overrideWith(buildChatSearchSources));
//
// Built again when the repository, the user, the language or the effective chat scope changes (all
// workspaces while the scope loads). UI thread only.
#pragma once

#include "app/core/search/model/search_source.h"
#include "app/features/chat/application/search_sources/chat_row_titles.h"
#include "app/l10n/search_strings.h"

#include "foundation/di/ref.h"

namespace halvoren {

// The saved-messages, service-chat and fallback titles in the catalogue's language.
ChatSearchTitles chatSearchTitles(const SearchStrings& texts);

SearchSourceList buildChatSearchSources(foundation::Ref& ref);

}  // namespace halvoren
