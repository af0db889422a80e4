#include "app/features/chat/application/outbox/outbox_message_sender.h"

#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_types.h"

namespace halvoren {

namespace {

// The upload step's fields without those whose value is null.
std::optional<foundation::Json> withoutNulls(const std::optional<foundation::Json>& body) {
  if (!body || !body->is_object()) return body;
  foundation::Json kept = foundation::Json::object();
  for (auto it = body->begin(); it != body->end(); ++it) {
    if (!it.value().is_null()) kept[it.key()] = it.value();
  }
  return kept;
}

}  // namespace

QCoro::Task<ChatMessage> sendOutboxMessage(std::shared_ptr<ChatRepository> repository, OutboxMessage message,
                                           qint64 currentUserId) {
  switch (message.kind) {
    case OutboxSendKind::text:
      co_return co_await repository->sendText(message.chatId, currentUserId, message.localId, message.text,
                                              message.replyToMessageId);
    case OutboxSendKind::poll:
      co_return co_await repository->createPoll(message.chatId, currentUserId, message.localId, message.text,
                                                message.pollOptions, message.pollMultiChoice,
                                                message.pollAnonymous);
    case OutboxSendKind::image:
    case OutboxSendKind::video:
    case OutboxSendKind::voice:
    case OutboxSendKind::file:
    case OutboxSendKind::album:
      break;
  }
  MediaMessage media{.mediaUploadIds = message.uploadedMediaIds.value_or(QList<qint64>{}),
                     .attachmentsMeta = message.uploadedAttachmentsMeta,
                     .body = withoutNulls(message.uploadedBody),
                     .caption = message.text.isEmpty() ? std::nullopt : std::optional<QString>(message.text),
                     .replyToMessageId = message.replyToMessageId};
  co_return co_await repository->sendMedia(message.chatId, currentUserId, message.localId, std::move(media));
}

}  // namespace halvoren
