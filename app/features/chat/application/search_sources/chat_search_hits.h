// The global-search hits of a chat row and of a message. A message hit opens its chat scrolled to the
// message: its extra is the MessageJumpTarget; its text is the excerpt as a run of its own (receivedRun: the
// controls of bidirectional text replaced, its line breaks read as spaces), so that a file's name reads in the
// order it was written. A chat's hit shows its last message so too; a system line as the catalogue words it.
// Both subtitles are so composed already (subtitleComposed), and the row shows them as they are.
//
//   SearchHit hit = messageSearchHit(chatId, messageId, sentAt, text, index, SearchScope::files);
//
// Pure; texts are built on the UI thread.
#pragma once

#include "app/core/search/model/search_hit.h"
#include "app/features/chat/application/search_sources/chat_row_titles.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "foundation/time/date_time.h"

#include <optional>

namespace halvoren {

class AppLocalizations;

SearchHit chatSearchHit(const ChatListItem& row, const AppLocalizations& texts,
                        const ChatSearchTitles& titles);

SearchHit messageSearchHit(qint64 chatId, qint64 messageId, foundation::DateTime sentAt, QString text,
                           const ChatRowTitleIndex& index, SearchScope scope = SearchScope::messages,
                           const std::optional<QString>& wireChatName = std::nullopt,
                           const std::optional<QString>& wireChatAvatarUrl = std::nullopt);

}  // namespace halvoren
