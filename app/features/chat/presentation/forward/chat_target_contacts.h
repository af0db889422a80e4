// The contacts that a chat picker offers as new conversations, and the chat row that stands for the personal
// chat just created with one of them.
//
//   QList<Contact> offered = contactChatTargets(contacts, chatRows, query, {peerOfSourceChat});
//   ChatListItem row = personalChatTarget(conversation.id, contact);
//
// chatTargetContactsProvider is the seam through which the contacts area offers the user's address book
// (empty until it does). Pure apart from the provider; any thread.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace halvoren {

class ChatRows;
struct ChatListItem;
struct Contact;

extern const foundation::Provider<foundation::AsyncValue<QList<Contact>>> chatTargetContactsProvider;

// Contacts with an account who accept messages, not in `excludedUserIds`, not already the peer of a personal
// chat in `chats`, found by the query as the address book finds them (filterContacts: every word, any case,
// "ё" as "е"; every contact for a blank one), each person once, in the contacts' order.
QList<Contact> contactChatTargets(const QList<Contact>& contacts, const ChatRows& chats, const QString& query,
                                  const QSet<qint64>& excludedUserIds);

// A personal chat row for chat `chatId` with `contact`: its name and picture, unread 0, no flags.
ChatListItem personalChatTarget(qint64 chatId, const Contact& contact);

}  // namespace halvoren
