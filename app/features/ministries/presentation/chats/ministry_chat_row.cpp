#include "app/features/ministries/presentation/chats/ministry_chat_row.h"

#include "app/features/chat/domain/chat_list_item_preview.h"
#include "app/l10n/chat_messages_strings.h"
#include "app/l10n/ministries_chats_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString ministryChatRowSubtitle(const MinistriesChatsStrings& texts, const ChatMessagesStrings& messageTexts,
                                const MinistryChatLink& link, const std::optional<ChatListItem>& chat) {
  const TeamChatRowState state = teamChatRowState(link);
  if (state == TeamChatRowState::creating) return texts.ministryChatsRowCreating();
  if (state == TeamChatRowState::notParticipant) return texts.ministryChatsRowNotParticipant();
  if (!chat) return texts.ministryChatsRowNoMessages();
  const std::optional<ChatListPreview> preview = buildChatListPreview(messageTexts, *chat);
  if (!preview) return texts.ministryChatsRowNoMessages();
  return teamChatPreviewLine(preview->text, preview->isSystem, chat->lastMessageIsMine,
                             texts.ministryChatsRowYou(), senderPrefixFor(*chat, link.title));
}

}  // namespace halvoren
