#include "app/features/chat/presentation/list_rows/chat_row_actions.h"

namespace halvoren {

std::optional<ChatRowAction> chatRowLeadingAction(const ChatListItem& item, bool hasPin) {
  if (!hasPin) return std::nullopt;
  return item.pinned() ? ChatRowAction::unpin : ChatRowAction::pin;
}

QList<ChatRowAction> chatRowTrailingActions(const ChatListItem& item) {
  return {item.muted() ? ChatRowAction::unmute : ChatRowAction::mute,
          item.archived() ? ChatRowAction::unarchive : ChatRowAction::archive};
}

QList<ChatRowAction> chatRowSheetActions(const ChatListItem& item, bool hasPin) {
  QList<ChatRowAction> actions;
  if (auto pin = chatRowLeadingAction(item, hasPin)) actions.append(*pin);
  actions.append(chatRowTrailingActions(item));
  actions.append(ChatRowAction::addToFolder);
  if (item.canDelete()) actions.append(ChatRowAction::deleteChat);
  return actions;
}

QString chatRowActionLabel(ChatRowAction action, const ChatListRowsStrings& s) {
  switch (action) {
    case ChatRowAction::pin:
      return s.chatRowPin();
    case ChatRowAction::unpin:
      return s.chatRowUnpin();
    case ChatRowAction::mute:
      return s.chatRowMute();
    case ChatRowAction::unmute:
      return s.chatRowUnmute();
    case ChatRowAction::archive:
      return s.chatRowArchive();
    case ChatRowAction::unarchive:
      return s.chatRowUnarchive();
    case ChatRowAction::addToFolder:
      return s.chatRowAddToFolder();
    case ChatRowAction::deleteChat:
      break;
  }
  return s.chatRowDeleteChat();
}

QString chatRowActionKey(ChatRowAction action) {
  switch (action) {
    case ChatRowAction::pin:
      return QStringLiteral("chat-row-pin");
    case ChatRowAction::unpin:
      return QStringLiteral("chat-row-unpin");
    case ChatRowAction::mute:
      return QStringLiteral("chat-row-mute");
    case ChatRowAction::unmute:
      return QStringLiteral("chat-row-unmute");
    case ChatRowAction::archive:
      return QStringLiteral("chat-row-archive");
    case ChatRowAction::unarchive:
      return QStringLiteral("chat-row-unarchive");
    case ChatRowAction::addToFolder:
      return QStringLiteral("chat-row-add-to-folder");
    case ChatRowAction::deleteChat:
      break;
  }
  return QStringLiteral("chat-row-delete");
}

std::optional<QString> chatMembershipFailureText(ChatMembershipOutcome outcome,
                                                 const ChatListRowsStrings& s) {
  switch (outcome) {
    case ChatMembershipOutcome::success:
      return std::nullopt;
    case ChatMembershipOutcome::pinLimit:
      return s.chatRowPinLimit();
    case ChatMembershipOutcome::failure:
      break;
  }
  return s.chatRowActionFailed();
}

std::optional<QString> chatDeleteFailureText(GroupActionOutcome outcome, const ChatListRowsStrings& s) {
  if (outcome == GroupActionOutcome::chatDeleted) return std::nullopt;
  if (outcome == GroupActionOutcome::chatOrgManaged) return s.chatRowOrgManaged();
  return s.chatRowDeleteFailed();
}

}  // namespace halvoren
