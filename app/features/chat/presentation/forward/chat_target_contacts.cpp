#include "app/features/chat/presentation/forward/chat_target_contacts.h"

#include "app/core/people/contact.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"

namespace halvoren {

QList<Contact> contactChatTargets(const QList<Contact>& contacts, const ChatRows& chats, const QString& query,
                                  const QSet<qint64>& excludedUserIds) {
  QSet<qint64> taken = excludedUserIds;
  for (const ChatListItem& row : chats) {
    if (!row.isGroup() && row.type() == ChatType::PERSONAL && row.peerUserId())
      taken.insert(*row.peerUserId());
  }
  QList<Contact> out;
  for (const Contact& contact : filterContacts(contacts, query)) {
    if (!contact.canBeMessaged() || taken.contains(*contact.userId)) continue;
    taken.insert(*contact.userId);
    out.append(contact);
  }
  return out;
}

ChatListItem personalChatTarget(qint64 chatId, const Contact& contact) {
  ChatListItem row;
  row.id = chatId;
  ChatListItem::About& about = row.editAbout();
  about.type = ChatType::PERSONAL;
  about.title = contact.shownName();
  about.avatarUrl = contact.avatarUrl;
  about.avatarSeed = contact.userId.value_or(chatId);
  about.peerUserId = contact.userId;
  return row;
}

const foundation::Provider<foundation::AsyncValue<QList<Contact>>> chatTargetContactsProvider =
    foundation::Provider<foundation::AsyncValue<QList<Contact>>>::autoDispose(
        QStringLiteral("chatTargetContactsProvider"),
        [](foundation::Ref&) { return foundation::AsyncValue<QList<Contact>>::data({}); });

}  // namespace halvoren
