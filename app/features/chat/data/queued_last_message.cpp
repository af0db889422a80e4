#include "app/features/chat/data/queued_last_message.h"

#include "app/features/chat/domain/content_type_word.h"

#include <QtCore/QHash>

#include <algorithm>

namespace halvoren {

QList<ChatListItem> withQueuedLastMessages(QList<ChatListItem> rows, const QList<OutboxMessage>& queued,
                                           std::optional<qint64> currentUserId) {
  if (queued.isEmpty()) return rows;
  QHash<qint64, const OutboxMessage*> newest;
  for (const OutboxMessage& message : queued) {
    const OutboxMessage*& kept = newest[message.chatId];
    if (!kept || message.createdAtMs >= kept->createdAtMs) kept = &message;
  }
  QList<ChatListItem> typed;  // the rows that now show a queued message
  QList<ChatListItem> others;
  for (ChatListItem& row : rows) {
    const OutboxMessage* message = newest.value(row.id);
    const foundation::DateTime typedAt =
        foundation::DateTime::fromMillisecondsSinceEpoch(message ? message->createdAtMs : 0, true);
    if (!message || (row.lastMessageAt && typedAt < *row.lastMessageAt)) {  // none, or someone wrote after it
      others.append(std::move(row));
      continue;
    }
    const MessageContent content = message->toChatMessage(currentUserId).content;
    row.lastMessageText = ownSendPreviewText(content);
    row.lastMessageType = contentTypeWord(content);
    row.lastMessageAt = typedAt;
    row.lastMessageIsMine = true;
    row.lastMessageSenderName.reset();
    typed.append(std::move(row));
  }
  if (typed.isEmpty()) return others;
  std::stable_sort(typed.begin(), typed.end(), [](const ChatListItem& a, const ChatListItem& b) {
    return *b.lastMessageAt < *a.lastMessageAt;
  });
  typed.append(others);
  return typed;
}

}  // namespace halvoren
