#include "app/features/chat/application/chat_list_reducer.h"

#include <QtCore/QStringList>

namespace halvoren {

namespace {

ChatListPatch applyActivity(const QList<ChatListItem>& rows, const ChatActivityEvent& event,
                            std::optional<qint64> currentUserId, const foundation::DateTime& now) {
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const ChatListItem& row) { return row.id == event.chatId; });
  if (event.kind == u"CLEAR") {
    // Read on another device: only the badge changes.
    if (found == rows.end() || found->unreadCount == 0) return NoChatListChange{};
    QList<ChatListItem> cleared = rows;
    for (ChatListItem& row : cleared) {
      if (row.id == event.chatId) row.unreadCount = 0;
    }
    return ReplaceChatList{std::move(cleared)};
  }
  if (found == rows.end()) return RefreshChatList{};

  const bool mine = event.senderId && event.senderId == currentUserId;
  ChatListItem row = *found;
  if (!event.preview.isEmpty() || event.messageType) {
    row.lastMessageText = event.preview;
    row.lastMessageType = event.messageType;
  }
  row.lastMessageSenderName = row.isGroup && !mine ? event.senderName : std::nullopt;
  row.unreadCount = event.unreadCount;
  row.lastMessageAt = now;
  row.lastMessageIsMine = mine;
  return ReplaceChatList{bumpChatToFront(rows, row)};
}

ChatListPatch applyRemoved(const QList<ChatListItem>& rows, const ChatRemovedEvent& event) {
  QList<ChatListItem> kept;
  kept.reserve(rows.size());
  for (const ChatListItem& row : rows) {
    if (row.id != event.chatId) kept.append(row);
  }
  if (kept.size() == rows.size()) return NoChatListChange{};
  return ReplaceChatList{std::move(kept)};
}

// The peer's new name: first and last name, else the user name; absent when the event names neither a first
// nor a last name, so that a user name alone never renames a row.
std::optional<QString> peerDisplayName(const UserProfileChangedEvent& event) {
  if (!event.firstName && !event.lastName) return std::nullopt;
  QStringList parts;
  for (const auto& part : {event.firstName, event.lastName}) {
    const QString trimmed = part.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) parts.append(trimmed);
  }
  const QString joined = parts.join(u' ').trimmed();
  if (!joined.isEmpty()) return joined;
  const QString username = event.username.value_or(QString()).trimmed();
  if (!username.isEmpty()) return username;
  return std::nullopt;
}

ChatListPatch applyProfileChanged(const QList<ChatListItem>& rows, const UserProfileChangedEvent& event) {
  const std::optional<QString> name = peerDisplayName(event);
  QList<ChatListItem> patched = rows;
  bool changed = false;
  for (ChatListItem& row : patched) {
    if (row.peerUserId != event.userId) continue;
    const bool avatarChanged = row.avatarUrl != event.avatarUrl;
    const bool nameChanged = name && *name != row.title;
    if (!avatarChanged && !nameChanged) continue;
    row.avatarUrl = event.avatarUrl;
    if (nameChanged) row.title = *name;
    changed = true;
  }
  if (!changed) return NoChatListChange{};
  return ReplaceChatList{std::move(patched)};
}

}  // namespace

ChatListPatch reduceUserChannelEvent(const QList<ChatListItem>& rows, const UserRealtimeEvent& event,
                                     std::optional<qint64> currentUserId, const foundation::DateTime& now) {
  if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) {
    return applyActivity(rows, *activity, currentUserId, now);
  }
  if (std::holds_alternative<ChatCreatedEvent>(event)) return RefreshChatList{};
  if (const auto* removed = std::get_if<ChatRemovedEvent>(&event)) return applyRemoved(rows, *removed);
  if (const auto* self = std::get_if<ChatParticipantSelfEvent>(&event)) {
    if (self->action == u"added") return RefreshChatList{};
    return NoChatListChange{};
  }
  if (const auto* profile = std::get_if<UserProfileChangedEvent>(&event)) {
    return applyProfileChanged(rows, *profile);
  }
  // Pins, group surveys and sign-in codes do not show in the list.
  return NoChatListChange{};
}

QList<ChatListItem> bumpChatToFront(const QList<ChatListItem>& rows, const ChatListItem& row) {
  QList<ChatListItem> bumped;
  bumped.reserve(rows.size() + 1);
  bumped.append(row);
  for (const ChatListItem& other : rows) {
    if (other.id != row.id) bumped.append(other);
  }
  return bumped;
}

}  // namespace halvoren
