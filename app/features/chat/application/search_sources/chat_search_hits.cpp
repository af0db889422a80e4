#include "app/features/chat/application/search_sources/chat_search_hits.h"

#include "app/core/navigation/app_routes.h"
#include "app/features/chat/application/conversation/message_jump_target.h"
#include "app/features/chat/domain/chat_list_item_preview.h"
#include "app/l10n/received_text.h"

namespace halvoren {

SearchHit chatSearchHit(const ChatListItem& row, const AppLocalizations& texts,
                        const ChatSearchTitles& titles) {
  std::optional<QString> subtitle;
  // A system line is the catalogue's, its names set apart already; a message's words are a run of their own.
  if (const auto preview = buildChatListPreview(texts, row))
    subtitle = preview->isSystem ? preview->text : receivedRun(preview->text);
  return SearchHit{SearchScope::chats,
                   QString::number(row.id),
                   chatRowDisplayTitle(row, titles),
                   subtitle,
                   row.avatarUrl(),
                   AppRoutes::chatPath(row.id),
                   {},
                   /*subtitleComposed*/ true};
}

SearchHit messageSearchHit(qint64 chatId, qint64 messageId, foundation::DateTime sentAt, QString text,
                           const ChatRowTitleIndex& index, SearchScope scope,
                           const std::optional<QString>& wireChatName,
                           const std::optional<QString>& wireChatAvatarUrl) {
  // An excerpt of what someone sent, a file's name among them: read in the order it was written, its breaks
  // starting no second line.
  return SearchHit{scope,
                   QString::number(chatId) + u':' + QString::number(messageId),
                   index.titleFor(chatId, wireChatName),
                   receivedRun(text),
                   index.avatarFor(chatId, wireChatAvatarUrl),
                   AppRoutes::chatPath(chatId),
                   MessageJumpTarget{messageId, sentAt},
                   /*subtitleComposed*/ true};
}

}  // namespace halvoren
