#include "app/features/chat/presentation/forward/forward_targets.h"

#include "app/features/chat/presentation/forward/chat_target_contacts.h"

#include <QtCore/QSet>

namespace halvoren {

ForwardTargets forwardTargets(const ForwardTargetInputs& in) {
  ForwardTargets out;
  const QString needle = in.query.trimmed().toLower();
  QSet<qint64> excludedUsers;
  QList<ChatListItem> saved;
  for (const ChatListItem& row : in.rows) {
    if (in.excludeChatId && row.id == *in.excludeChatId) {
      if (row.peerUserId()) excludedUsers.insert(*row.peerUserId());
      continue;
    }
    if (!needle.isEmpty() && !row.title().toLower().contains(needle)) continue;
    if (in.savedFirst && row.savedSelf()) {
      saved.append(row);
    } else {
      out.chats.append(row);
    }
  }
  out.chats = saved + out.chats;
  if (!in.guest) out.contacts = contactChatTargets(in.contacts, in.rows, in.query, excludedUsers);
  return out;
}

}  // namespace halvoren
