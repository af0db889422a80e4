// sendOutboxMessage: the send of one queued message through the chat repository, by its kind (text, poll or
// the media kinds with their upload checkpoint), always with the message's local id as Idempotency-Key, so
// that a send repeated after a lost reply or a crash creates one message.
//
//   ChatMessage sent = co_await sendOutboxMessage(repository, message, currentUserId);
//
// Fails with ChatException as the repository does. UI thread only.
#pragma once

#include "app/features/chat/data/outbox_message.h"
#include "app/features/chat/domain/chat_message.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

class ChatRepository;

QCoro::Task<ChatMessage> sendOutboxMessage(std::shared_ptr<ChatRepository> repository, OutboxMessage message,
                                           qint64 currentUserId);

}  // namespace halvoren
