#include "app/features/groups/presentation/chats/group_chat_row.h"

#include "app/features/chat/domain/chat_list_item_preview.h"
#include "app/l10n/chat_messages_strings.h"
#include "app/l10n/groups_chats_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString groupChatRowSubtitle(const GroupsChatsStrings& texts, const ChatMessagesStrings& messageTexts,
                             const GroupChatLink& link, const std::optional<ChatListItem>& chat) {
  switch (teamChatRowState(link)) {
    case TeamChatRowState::creating:
      return texts.groupChatsRowCreating();
    case TeamChatRowState::notParticipant:
      return texts.groupChatsRowNotParticipant();
    case TeamChatRowState::ready:
      break;
  }
  const std::optional<ChatListPreview> preview =
      chat ? buildChatListPreview(messageTexts, *chat) : std::optional<ChatListPreview>();
  if (!preview) return texts.groupChatsRowNoMessages();
  return teamChatPreviewLine(preview->text, preview->isSystem, chat->lastMessageIsMine,
                             texts.groupChatsRowYou(), senderPrefixFor(*chat, link.title));
}

}  // namespace halvoren
