// ChatRepository: sending and changing messages, reactions, votes, pins, read marks and typing.
#include "app/features/chat/data/chat_repository.h"

#include "app/features/chat/data/chat_repository_parts.h"
#include "foundation/json/json_limits.h"

#include <QtCore/QUuid>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

// A metadata number: an integer (a fraction dropped) of at least 1; anything else counts as absent.
std::optional<qint64> metaNumber(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const std::optional<qint64> value = foundation::jsonTruncatedInteger(*found);
  if (!value || *value < 1) return std::nullopt;
  return value;
}

std::optional<QList<api::SendAttachmentMeta>> attachmentsMetaOf(const std::optional<QList<Json>>& items) {
  if (!items) return std::nullopt;
  QList<api::SendAttachmentMeta> metas;
  for (const Json& item : *items) {
    if (!item.is_object()) continue;
    const std::optional<qint64> id = metaNumber(item, "mediaUploadId");
    if (!id) continue;
    metas.append(api::SendAttachmentMeta{.mediaUploadId = *id,
                                         .durationMs = metaNumber(item, "durationMs"),
                                         .width = metaNumber(item, "width"),
                                         .height = metaNumber(item, "height"),
                                         .posterMediaUploadId = metaNumber(item, "posterMediaUploadId")});
  }
  if (metas.isEmpty()) return std::nullopt;
  return metas;
}

std::optional<api::StringMap<Json>> bodyOf(const std::optional<Json>& body) {
  if (!body || !body->is_object()) return std::nullopt;
  api::StringMap<Json> map;
  for (auto it = body->begin(); it != body->end(); ++it)
    map.insert(QString::fromStdString(it.key()), it.value());
  return map;
}

template <typename Envelope>
ChatMessage sentMessage(const api::ApiReply<Envelope>& reply, std::optional<qint64> currentUserId,
                        const QString& emptyMessage) {
  if (!reply.data) throw ChatException::emptyResponse(emptyMessage);
  return ChatMessage::fromResponse(reply.data->data, currentUserId);
}

template <typename Envelope>
QList<MessageReaction> reactionsOf(const api::ApiReply<Envelope>& reply) {
  QList<MessageReaction> reactions;
  if (!reply.data) return reactions;
  for (const api::ReactionResponse& r : reply.data->data) reactions.append(MessageReaction::fromResponse(r));
  return reactions;
}

template <typename Envelope>
PollContent pollOf(const api::ApiReply<Envelope>& reply) {
  if (!reply.data) throw ChatException::emptyResponse(u"Empty poll response"_s);
  return PollContent::fromResponse(reply.data->data);
}

template <typename Envelope>
QList<PinnedMessage> pinsOf(const api::ApiReply<Envelope>& reply) {
  QList<PinnedMessage> pins;
  if (!reply.data) return pins;
  for (const api::PinnedMessageResponse& pin : reply.data->data)
    pins.append(PinnedMessage::fromResponse(pin));
  return pins;
}

QCoro::Task<ChatMessage> sendBody(std::shared_ptr<const ChatRepository::Parts> p, qint64 chatId,
                                  std::optional<qint64> currentUserId, QString idempotencyKey,
                                  api::SendMessageRequest body) {
  const auto reply =
      co_await chatCall(p->messages->sendMessage(chatId, std::move(idempotencyKey), std::move(body)));
  co_return sentMessage(reply, currentUserId, u"Empty response from sendMessage"_s);
}

}  // namespace

QCoro::Task<ChatMessage> ChatRepository::sendText(qint64 chatId, std::optional<qint64> currentUserId,
                                                  QString idempotencyKey, QString text,
                                                  std::optional<qint64> replyToMessageId) {
  return sendBody(parts_, chatId, currentUserId, std::move(idempotencyKey),
                  api::SendMessageRequest{.content = std::move(text), .replyToMessageId = replyToMessageId});
}

QCoro::Task<ChatMessage> ChatRepository::sendMedia(qint64 chatId, std::optional<qint64> currentUserId,
                                                   QString idempotencyKey, MediaMessage media) {
  api::SendMessageRequest body;
  if (media.caption && !media.caption->isEmpty()) body.content = media.caption;
  body.mediaUploadIds = media.mediaUploadIds;
  body.attachmentsMeta = attachmentsMetaOf(media.attachmentsMeta);
  body.body = bodyOf(media.body);
  body.replyToMessageId = media.replyToMessageId;
  return sendBody(parts_, chatId, currentUserId, std::move(idempotencyKey), std::move(body));
}

QCoro::Task<ChatMessage> ChatRepository::sendSharedContact(qint64 chatId, std::optional<qint64> currentUserId,
                                                           QString idempotencyKey, qint64 sharedUserId) {
  return sendBody(parts_, chatId, currentUserId, std::move(idempotencyKey),
                  api::SendMessageRequest{.sharedUserId = sharedUserId});
}

QCoro::Task<ChatMessage> ChatRepository::createPoll(qint64 chatId, std::optional<qint64> currentUserId,
                                                    QString idempotencyKey, QString question,
                                                    QList<QString> options, std::optional<bool> multiChoice,
                                                    std::optional<bool> anonymous) {
  auto p = parts_;
  api::CreatePollRequest body{std::move(question), std::move(options), multiChoice, anonymous};
  const auto reply =
      co_await chatCall(p->messages->createPoll(chatId, std::move(idempotencyKey), std::move(body)));
  co_return sentMessage(reply, currentUserId, u"Empty response from createPoll"_s);
}

QCoro::Task<ChatMessage> ChatRepository::editMessage(qint64 chatId, qint64 messageId, QString content,
                                                     std::optional<qint64> currentUserId,
                                                     std::optional<QList<qint64>> keepAttachmentIds) {
  auto p = parts_;
  api::EditMessageRequest body{std::move(content), std::move(keepAttachmentIds)};
  const auto reply = co_await chatCall(p->messages->editMessage(chatId, messageId, std::move(body)));
  co_return sentMessage(reply, currentUserId, u"Empty response from editMessage"_s);
}

QCoro::Task<> ChatRepository::deleteMessage(qint64 chatId, qint64 messageId) {
  auto p = parts_;
  co_await chatCall(p->messages->deleteMessage(chatId, messageId));
}

QCoro::Task<qint64> ChatRepository::forwardMessage(qint64 messageId, qint64 sourceChatId,
                                                   qint64 targetChatId) {
  auto p = parts_;
  // A fresh key per call: forwarding the same message again is meant to post it again.
  const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
  api::SendMessageRequest body{.forwardedFrom = api::MessageForwardSource{sourceChatId, messageId}};
  const auto reply = co_await chatCall(p->messages->sendMessage(targetChatId, key, std::move(body)));
  if (!reply.data) throw ChatException::emptyResponse(u"Empty response from sendMessage (forward)"_s);
  co_return reply.data->data.id;
}

QCoro::Task<QList<MessageReaction>> ChatRepository::addReaction(qint64 chatId, qint64 messageId,
                                                                QString emoji) {
  auto p = parts_;
  api::AddReactionRequest body{std::move(emoji)};
  const auto reply = co_await chatCall(p->messages->addReaction(chatId, messageId, std::move(body)));
  co_return reactionsOf(reply);
}

QCoro::Task<QList<MessageReaction>> ChatRepository::removeReaction(qint64 chatId, qint64 messageId,
                                                                   QString emoji) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->messages->removeReaction(chatId, messageId, std::move(emoji)));
  co_return reactionsOf(reply);
}

QCoro::Task<PollContent> ChatRepository::votePoll(qint64 chatId, qint64 messageId, QSet<qint64> optionIds) {
  auto p = parts_;
  QList<qint64> ids(optionIds.begin(), optionIds.end());
  std::sort(ids.begin(), ids.end());
  api::VotePollRequest body{ids};
  const auto reply = co_await chatCall(p->messages->votePoll(chatId, messageId, std::move(body)));
  co_return pollOf(reply);
}

QCoro::Task<PollContent> ChatRepository::retractVote(qint64 chatId, qint64 messageId) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->messages->retractVote(chatId, messageId));
  co_return pollOf(reply);
}

QCoro::Task<QList<PinnedMessage>> ChatRepository::pinMessage(qint64 chatId, qint64 messageId,
                                                             PinScope scope) {
  auto p = parts_;
  const QString wire = toWire(scope);
  const auto reply = co_await chatCall(p->pins->pinMessage(chatId, messageId, wire));
  co_return pinsOf(reply);
}

QCoro::Task<QList<PinnedMessage>> ChatRepository::unpinMessage(qint64 chatId, qint64 messageId,
                                                               PinScope scope) {
  auto p = parts_;
  const QString wire = toWire(scope);
  const auto reply = co_await chatCall(p->pins->unpinMessage(chatId, messageId, wire));
  co_return pinsOf(reply);
}

QCoro::Task<QList<PinnedMessage>> ChatRepository::unpinAllMessages(qint64 chatId, PinScope scope) {
  auto p = parts_;
  const QString wire = toWire(scope);
  const auto reply = co_await chatCall(p->pins->unpinAllMessages(chatId, wire));
  co_return pinsOf(reply);
}

QCoro::Task<> ChatRepository::markRead(qint64 chatId, qint64 messageId) {
  auto p = parts_;
  api::MarkReadRequest body{messageId};
  co_await chatCall(p->chats->markChatAsRead(chatId, std::move(body)));
}

QCoro::Task<> ChatRepository::sendTyping(qint64 chatId) {
  auto p = parts_;
  co_await chatCall(p->chats->sendTyping(chatId));
}

}  // namespace halvoren
