// What a chats list row offers and how it reports back. The placing screen gives each row its four
// callbacks (ChatRowActions); the row performs nothing itself. The swipe panes of touch and the action sheet
// of a right click offer the same actions; the sheet adds "Add to folder" and, where allowed, "Delete chat".
//
//   ChatRowActions actions{.onMuteChanged = [list, id](bool muted) { return list->setMuted(id, muted); }, …};
//   for (ChatRowAction a : chatRowSheetActions(item, actions.hasPin())) …
//   if (auto text = chatMembershipFailureText(outcome, strings)) showAppToastVia(overlay, *text, error);
//
// Pure apart from the callbacks; UI thread.
#pragma once

#include "app/features/chat/data/group_action_outcome.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_membership_outcome.h"
#include "app/l10n/chat_list_rows_strings.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <functional>
#include <optional>

namespace halvoren {

struct ChatRowActions {
  std::function<QCoro::Task<ChatMembershipOutcome>(bool muted)> onMuteChanged;
  std::function<QCoro::Task<ChatMembershipOutcome>(bool archived)> onArchivedChanged;
  // Absent (the archive screen): no pin action anywhere.
  std::function<QCoro::Task<ChatMembershipOutcome>(bool pinned)> onPinnedChanged;
  std::function<QCoro::Task<GroupActionOutcome>()> onDelete;

  bool hasPin() const { return static_cast<bool>(onPinnedChanged); }
};

enum class ChatRowAction { pin, unpin, mute, unmute, archive, unarchive, addToFolder, deleteChat };

// The leading swipe pane: pin or unpin, none without a pin callback.
std::optional<ChatRowAction> chatRowLeadingAction(const ChatListItem& item, bool hasPin);
// The trailing swipe pane: mute or unmute, then archive or unarchive.
QList<ChatRowAction> chatRowTrailingActions(const ChatListItem& item);
// The action sheet, top to bottom.
QList<ChatRowAction> chatRowSheetActions(const ChatListItem& item, bool hasPin);

QString chatRowActionLabel(ChatRowAction action, const ChatListRowsStrings& strings);
// "chat-row-pin", …, "chat-row-add-to-folder", "chat-row-delete".
QString chatRowActionKey(ChatRowAction action);

// The error toast of a refused mute, pin or archive; none for success.
std::optional<QString> chatMembershipFailureText(ChatMembershipOutcome outcome,
                                                 const ChatListRowsStrings& strings);
// The error toast of a delete that did not delete; none when the chat was deleted.
std::optional<QString> chatDeleteFailureText(GroupActionOutcome outcome, const ChatListRowsStrings& strings);

}  // namespace halvoren
