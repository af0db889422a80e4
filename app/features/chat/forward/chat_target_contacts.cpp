#include "app/features/chat/forward/chat_target_contacts.h"

namespace halvoren {

QList<Contact> contactChatTargets(const QList<Contact>& contacts, const QList<ChatListItem>& chats,
                                  const QString& query, const QSet<qint64>& excludedUserIds) {
  QSet<qint64> taken = excludedUserIds;
  for (const ChatListItem& row : chats) {
    if (!row.isGroup && row.type == ChatType::PERSONAL && row.peerUserId) taken.insert(*row.peerUserId);
  }
  const QString needle = query.trimmed().toCaseFolded();
  QList<Contact> out;
  for (const Contact& contact : contacts) {
    if (!contact.canBeMessaged() || taken.contains(*contact.userId)) continue;
    if (!needle.isEmpty() && !contact.shownName().toCaseFolded().contains(needle)) continue;
    taken.insert(*contact.userId);
    out.append(contact);
  }
  return out;
}

ChatListItem personalChatTarget(qint64 chatId, const Contact& contact) {
  ChatListItem row;
  row.id = chatId;
  row.type = ChatType::PERSONAL;
  row.title = contact.shownName();
  row.avatarUrl = contact.avatarUrl;
  row.avatarSeed = contact.userId.value_or(chatId);
  row.peerUserId = contact.userId;
  return row;
}

}  // namespace halvoren
