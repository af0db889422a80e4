// forwardTargets: what the chat target sheet lists for one query — the chats (without the source chat,
// filtered by title, the saved-messages chat first when asked) and the contacts with whom the user has no
// personal chat yet (none for a guest; never the peer of the source chat).
//
//   ForwardTargets t = forwardTargets({.rows = rows, .contacts = contacts, .query = u"an"_s,
//                                      .excludeChatId = sourceChatId});
//
// Pure; any thread.
#pragma once

#include "app/core/people/contact.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ForwardTargetInputs {
  ChatRows rows;  // the list as shown (its rows shared, not copied)
  QList<Contact> contacts;
  QString query;
  std::optional<qint64> excludeChatId;
  bool savedFirst = false;
  bool guest = false;
};

struct ForwardTargets {
  QList<ChatListItem> chats;
  QList<Contact> contacts;
  bool isEmpty() const { return chats.isEmpty() && contacts.isEmpty(); }
  bool operator==(const ForwardTargets&) const = default;
};

ForwardTargets forwardTargets(const ForwardTargetInputs& in);

}  // namespace halvoren
