// withQueuedLastMessages: chat list rows with the newest message that the user queued in each chat (the
// outbox's pending messages), where that message is newer than the row's own last message. Until the queue
// is sent the server's last message is older than what the user typed last; the row shows what they typed.
//
//   Pending queued = co_await outboxStore->pending(meId);
//   rows = withQueuedLastMessages(std::move(rows), queued.messages, meId);
//
// Such rows move to the front, the newest message first, as a chat moves when the user sends in it; the
// other rows keep their order. The row's last message id stays the server's (read marks and notifications
// follow it). Pure function; any thread.
#pragma once

#include "app/features/chat/data/outbox_message.h"
#include "app/features/chat/domain/chat_list_item.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

QList<ChatListItem> withQueuedLastMessages(QList<ChatListItem> rows, const QList<OutboxMessage>& queued,
                                           std::optional<qint64> currentUserId);

}  // namespace halvoren
