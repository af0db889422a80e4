// ChatController: sending (text, polls and media through the message outbox), the bubbles of queued messages
// and what the outbox's events make of them.
#include "app/features/chat/conversation/chat_controller.h"

#include "app/core/auth/current_user.h"
#include "app/core/errors/error_description.h"
#include "app/features/chat/conversation/content_type_word.h"
#include "app/features/chat/conversation/own_message_sent.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/outbox/message_outbox.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QUuid>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMinPollOptions = 2;
constexpr int kMaxPollOptions = 10;

class OutboxUnavailable : public Error {
 public:
  OutboxUnavailable() : Error(QStringLiteral("the message outbox is not available: nothing was queued")) {}
};

QString newSendLocalId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The quote of `target` that a text answering it shows; none for a message the server does not know.
std::optional<ReplyInfo> replyQuoteOf(const ChatMessage& target) {
  if (!target.id) return std::nullopt;
  const auto* text = std::get_if<TextContent>(&target.content);
  return ReplyInfo{.messageId = *target.id,
                   .senderId = target.senderId,
                   .senderName = std::nullopt,
                   .type = contentTypeWord(target.content),
                   .preview = text ? std::optional<QString>(text->text) : std::nullopt,
                   .sentAt = target.sentAt};
}

ChatAttachment localMediaOf(const QString& kind, const QString& path) {
  ChatAttachment attachment;
  attachment.kind = kind;
  attachment.localPath = path;
  return attachment;
}

QString orNull(const std::optional<QString>& text) { return text ? *text : u"null"_s; }

}  // namespace

// --- The outbox ------------------------------------------------------------------------------------------

void ChatController::followOutbox(std::shared_ptr<MessageOutbox> outbox) {
  outboxSub_.cancel();
  outbox_ = std::move(outbox);
  if (!outbox_) return;
  outboxSub_ = outbox_->events().listen([this](const OutboxEvent& event) { onOutboxEvent(event); });
}

std::shared_ptr<MessageOutbox> ChatController::requireOutbox() const {
  if (!outbox_) throw OutboxUnavailable();
  return outbox_;
}

// --- Bubbles ---------------------------------------------------------------------------------------------

QString ChatController::appendOutboxBubble(MessageContent content, QList<ChatAttachment> attachments,
                                           std::optional<ReplyInfo> replyTo, bool clearReply) {
  ChatMessage bubble;
  bubble.localId = newSendLocalId();
  bubble.chatId = key_.chatId;
  bubble.senderId = meId_;
  bubble.content = std::move(content);
  bubble.sentAt = clock_->now();
  bubble.isMine = true;
  bubble.status = MessageDeliveryStatus::sending;
  bubble.attachments = std::move(attachments);
  bubble.replyTo = std::move(replyTo);
  outboxBubbles_.append(bubble);
  appendOptimistic(bubble, clearReply);
  return bubble.localId;
}

void ChatController::appendOptimistic(const ChatMessage& message, bool clearReply) {
  ChatState next = state();
  next.messages.prepend(message);
  if (clearReply) next.replyTarget.reset();
  write(std::move(next));
  // At once, also while offline: the chat moves to the top of the list with what was sent.
  if (!key_.threadRootId) tellChatListOfOwnSend(message.content);
}

QCoro::Task<> ChatController::enqueueGuarded(QString localId, QCoro::Task<OutboxMessage> enqueue) {
  auto alive = lifetimeToken();
  std::exception_ptr failure;
  try {
    co_await std::move(enqueue);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (alive) {
    forgetOutboxBubble(localId);
    removeByLocalId(localId);
  }
  std::rethrow_exception(failure);
}

std::optional<ChatMessage> ChatController::byLocalId(const QString& localId) const {
  for (const ChatMessage& m : state().messages) {
    if (m.localId == localId) return m;
  }
  return std::nullopt;
}

void ChatController::removeByLocalId(const QString& localId) {
  ChatState next = state();
  if (next.messages.removeIf([&](const ChatMessage& m) { return m.localId == localId; }) == 0) return;
  write(std::move(next));
}

void ChatController::replaceByLocalId(const QString& localId, const ChatMessage& message) {
  ChatState next = state();
  bool changed = false;
  for (ChatMessage& m : next.messages) {
    if (m.localId != localId) continue;
    m = message;
    changed = true;
  }
  if (changed) write(std::move(next));
}

bool ChatController::hasOutboxBubble(const QString& localId) const {
  return std::any_of(outboxBubbles_.cbegin(), outboxBubbles_.cend(),
                     [&](const ChatMessage& m) { return m.localId == localId; });
}

void ChatController::forgetOutboxBubble(const QString& localId) {
  outboxBubbles_.removeIf([&](const ChatMessage& m) { return m.localId == localId; });
}

QList<ChatMessage> ChatController::withOutboxBubbles(QList<ChatMessage> page) const {
  if (outboxBubbles_.isEmpty()) return page;
  // Newest first; of bubbles sent at the same moment, the later one first.
  QList<ChatMessage> list(outboxBubbles_.crbegin(), outboxBubbles_.crend());
  std::stable_sort(list.begin(), list.end(),
                   [](const ChatMessage& a, const ChatMessage& b) { return b.sentAt < a.sentAt; });
  // A bubble that the page already holds under its own key is not shown twice.
  page.removeIf([&](const ChatMessage& m) { return hasOutboxBubble(m.localId); });
  list.append(std::move(page));
  return list;
}

QCoro::Task<> ChatController::hydrateOutboxBubbles(qint64 me) {
  std::shared_ptr<MessageOutbox> outbox = outbox_;
  if (!outbox) co_return;
  auto alive = lifetimeToken();
  QList<OutboxMessage> queued;
  bool readable = true;
  try {
    queued = co_await outbox->pendingForChat(key_.chatId);
  } catch (...) {
    // The rows still leave through the drain loop; their events find what the list holds.
    readable = false;
  }
  if (!alive || !readable) co_return;
  bool added = false;
  for (const OutboxMessage& row : queued) {
    // A thread view shows only what answers its root; the timeline shows every queued message.
    if (key_.threadRootId && row.replyToMessageId != key_.threadRootId) continue;
    if (hasOutboxBubble(row.localId) || byLocalId(row.localId)) continue;
    ChatMessage bubble = row.toChatMessage(me);
    if (key_.threadRootId && bubble.replyTo && bubble.replyTo->messageId == *key_.threadRootId) {
      bubble = bubble.withoutReplyTo();
    }
    outboxBubbles_.append(std::move(bubble));
    added = true;
  }
  if (!added) co_return;
  ChatState next = state();
  next.messages = withOutboxBubbles(std::move(next.messages));
  write(std::move(next));
}

// --- Sends -----------------------------------------------------------------------------------------------

QCoro::Task<bool> ChatController::sendText(QString text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) co_return false;
  auto alive = lifetimeToken();
  if (!meId_) {
    const std::optional<qint64> me = co_await container_->future(currentUserIdProvider);
    if (!alive) co_return false;
    if (!meId_) meId_ = me;
  }
  if (!meId_) co_return false;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();

  const std::optional<ReplyInfo> quote =
      state().replyTarget ? replyQuoteOf(*state().replyTarget) : std::optional<ReplyInfo>();
  const QString localId = appendOutboxBubble(TextContent{trimmed}, {}, quote, true);
  const std::optional<qint64> replyTo = quote ? std::optional<qint64>(quote->messageId) : key_.threadRootId;
  MessageOutbox::ReplyQuote stored;
  if (quote) {
    stored.senderId = quote->senderId;
    stored.type = quote->type;
    stored.preview = quote->preview;
  }
  auto enqueue = outbox->enqueueText(key_.chatId, localId, trimmed, replyTo, stored);
  co_await enqueueGuarded(localId, std::move(enqueue));
  co_return true;
}

QCoro::Task<> ChatController::sendPoll(QString question, QStringList options, bool multiChoice,
                                       bool anonymous) {
  const QString trimmedQuestion = question.trimmed();
  QStringList kept;
  for (const QString& option : options) {
    const QString trimmed = option.trimmed();
    if (!trimmed.isEmpty()) kept.append(trimmed);
  }
  if (!meId_ || trimmedQuestion.isEmpty() || kept.size() < kMinPollOptions || kept.size() > kMaxPollOptions) {
    co_return;
  }
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  PollContent poll;
  poll.question = trimmedQuestion;
  for (qsizetype i = 0; i < kept.size(); ++i)
    poll.options.append(PollOption{.optionId = -(i + 1), .text = kept[i]});
  poll.multiChoice = multiChoice;
  poll.anonymous = anonymous;
  const QString localId = appendOutboxBubble(std::move(poll));
  auto enqueue = outbox->enqueuePoll(key_.chatId, localId, trimmedQuestion, kept, multiChoice, anonymous);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatController::sendFile(QByteArray bytes, QString caption, QString fileName,
                                       QString contentType) {
  const QString name = fileName.trimmed();
  if (!meId_ || name.isEmpty()) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  const QString trimmedCaption = caption.trimmed();
  const QString localId = appendOutboxBubble(FileContent{
      .fileName = name, .sizeBytes = bytes.size(), .mimeType = contentType, .caption = trimmedCaption});
  auto enqueue = outbox->enqueueFile(key_.chatId, std::move(bytes), trimmedCaption, name, localId,
                                     contentType, key_.threadRootId);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatController::sendImage(QString caption, QList<PendingImage> images) {
  if (!meId_ || images.isEmpty()) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  const QString trimmedCaption = caption.trimmed();
  QList<ChatAttachment> attachments;
  for (const PendingImage& image : images) {
    ChatAttachment a = localMediaOf(QString::fromUtf16(chat_media_kind::image), image.path);
    a.width = image.width;
    a.height = image.height;
    attachments.append(std::move(a));
  }
  const QString localId = appendOutboxBubble(ImageContent{trimmedCaption}, std::move(attachments));
  auto enqueue =
      outbox->enqueueImages(key_.chatId, trimmedCaption, std::move(images), localId, key_.threadRootId);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatController::sendVideo(QString caption, qint64 durationMs, qint64 height,
                                        std::optional<QString> posterPath, QString sourcePath, qint64 width) {
  vlog(u"controller.sendVideo"_s, u"uid="_s + (meId_ ? QString::number(*meId_) : u"null"_s) +
                                      u" optimistic dur="_s + QString::number(durationMs) + u' ' +
                                      QString::number(width) + u'x' + QString::number(height) +
                                      u" poster="_s + orNull(posterPath));
  if (!meId_) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  const QString trimmedCaption = caption.trimmed();
  QList<ChatAttachment> attachments;
  if (posterPath && !posterPath->isEmpty()) {
    attachments.append(localMediaOf(QString::fromUtf16(chat_media_kind::videoPoster), *posterPath));
  }
  const QString localId = appendOutboxBubble(
      VideoContent{.caption = trimmedCaption, .durationMs = durationMs, .width = width, .height = height},
      std::move(attachments));
  auto enqueue = outbox->enqueueVideo(key_.chatId, trimmedCaption, durationMs, height, localId, posterPath,
                                      key_.threadRootId, sourcePath, width);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatController::sendVoice(qint64 durationMs, QString path, QList<int> waveform) {
  if (!meId_) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  const QString localId = appendOutboxBubble(VoiceContent{.durationMs = durationMs, .waveform = waveform});
  auto enqueue = outbox->enqueueVoice(key_.chatId, durationMs, localId, path, key_.threadRootId, waveform);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatController::sendAlbum(QString caption, QList<PendingMedia> items) {
  if (!meId_ || items.isEmpty()) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  const QString trimmedCaption = caption.trimmed();
  QList<ChatAttachment> attachments;
  for (const PendingMedia& item : items) {
    ChatAttachment a = localMediaOf(
        QString::fromUtf16(item.isVideo ? chat_media_kind::video : chat_media_kind::image), item.path);
    a.localPosterPath = item.posterPath;
    a.width = item.width;
    a.height = item.height;
    if (item.isVideo && item.durationMs > 0) a.durationMs = item.durationMs;
    attachments.append(std::move(a));
  }
  const QString localId = appendOutboxBubble(AlbumContent{trimmedCaption}, std::move(attachments));
  auto enqueue =
      outbox->enqueueAlbum(key_.chatId, trimmedCaption, std::move(items), localId, key_.threadRootId);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatController::sendSharedContact(ChatContactCard contact) {
  if (!meId_ || !contact.userId) co_return;
  auto alive = lifetimeToken();
  std::shared_ptr<ChatRepository> repo = repo_;
  const qint64 me = *meId_;
  ChatMessage bubble;
  bubble.localId = newSendLocalId();
  bubble.chatId = key_.chatId;
  bubble.senderId = me;
  bubble.content = sharedContactOf(contact);
  bubble.sentAt = clock_->now();
  bubble.isMine = true;
  bubble.status = MessageDeliveryStatus::sending;
  const QString localId = bubble.localId;
  // Not an outbox bubble: a history refresh while the request runs drops it.
  appendOptimistic(bubble, false);
  std::exception_ptr failure;
  bool refused = false;
  ChatMessage server;
  try {
    server = co_await repo->sendSharedContact(key_.chatId, me, localId, *contact.userId);
  } catch (const ChatException&) {
    failure = std::current_exception();
    refused = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive && refused) {
      if (std::optional<ChatMessage> shown = byLocalId(localId)) {
        shown->status = MessageDeliveryStatus::failed;
        replaceByLocalId(localId, *shown);
      }
    }
    std::rethrow_exception(failure);
  }
  if (!alive) co_return;
  confirmSharedContact(localId, server);
}

void ChatController::confirmSharedContact(const QString& localId, const ChatMessage& server) {
  const std::optional<ChatMessage> shown = byLocalId(localId);
  if (!shown) return;
  if (shown->id && shown->id == server.id) return;
  if (server.id && hasMessage(*server.id)) {
    removeByLocalId(localId);  // the realtime copy came first
    return;
  }
  ChatMessage confirmed = *shown;
  confirmed.id = server.id;
  confirmed.content = server.content;
  confirmed.sentAt = server.sentAt;
  confirmed.readCount = server.readCount;
  confirmed.status = confirmedStatus(server);
  replaceByLocalId(localId, confirmed);
}

QCoro::Task<> ChatController::retry(QString localId) {
  if (!hasOutboxBubble(localId)) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  for (ChatMessage& bubble : outboxBubbles_) {
    if (bubble.localId != localId) continue;
    bubble.status = MessageDeliveryStatus::sending;
    const ChatMessage sending = bubble;
    replaceByLocalId(localId, sending);
    break;
  }
  co_await outbox->retry(localId);
}

QCoro::Task<> ChatController::discardLocal(QString localId) {
  if (!hasOutboxBubble(localId)) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  forgetOutboxBubble(localId);
  removeByLocalId(localId);
  co_await outbox->discard(localId);
}

// --- What the outbox reports -----------------------------------------------------------------------------

void ChatController::onOutboxEvent(const OutboxEvent& event) {
  if (!mounted()) return;
  if (const auto* sent = std::get_if<OutboxMessageSent>(&event)) {
    if (sent->chatId == key_.chatId) applySent(*sent);
  } else if (const auto* failed = std::get_if<OutboxMessageFailed>(&event)) {
    if (failed->chatId == key_.chatId) applyFailed(*failed);
  } else if (const auto* aborted = std::get_if<OutboxSendAborted>(&event)) {
    if (aborted->chatId == key_.chatId) applyAborted(*aborted);
  }
}

bool ChatController::answersThisView(const ChatMessage& message) const {
  if (!key_.threadRootId) return true;
  return message.threadRootMessageId == key_.threadRootId ||
         (message.replyTo && message.replyTo->messageId == *key_.threadRootId);
}

MessageDeliveryStatus ChatController::confirmedStatus(const ChatMessage& server) const {
  const bool read = server.id && peerReadUpTo_ && *peerReadUpTo_ >= *server.id;
  return read ? MessageDeliveryStatus::read : MessageDeliveryStatus::sent;
}

void ChatController::tellChatListOfOwnSend(const MessageContent& content) {
  const OwnMessageSent tell = container_->read(ownMessageSentProvider);
  tell(key_.chatId, contentTypeWord(content), ownSendPreviewText(content));
}

void ChatController::applySent(const OutboxMessageSent& event) {
  forgetOutboxBubble(event.localId);
  const ChatMessage server = event.message;
  ChatState next = state();
  const bool serverShown = server.id && std::any_of(next.messages.cbegin(), next.messages.cend(),
                                                    [&](const ChatMessage& m) { return m.id == server.id; });
  const auto bubble = std::find_if(next.messages.begin(), next.messages.end(),
                                   [&](const ChatMessage& m) { return m.localId == event.localId; });
  if (bubble == next.messages.end()) {
    // Sent from another view of this chat (or before this one opened).
    if (serverShown || !answersThisView(server)) return;
    next.messages.prepend(stripRootQuotes({server}).first());
    write(std::move(next));
    return;
  }
  if (bubble->id && bubble->id == server.id) return;  // the realtime copy confirmed it first
  if (serverShown) {
    next.messages.erase(bubble);
    write(std::move(next));
    return;
  }
  if (std::holds_alternative<TextContent>(bubble->content)) {
    bubble->id = server.id;
    bubble->sentAt = server.sentAt;
    bubble->discussionRootMessageId = server.discussionRootMessageId;
    bubble->commentCount = server.commentCount;
    bubble->recentCommenters = server.recentCommenters;
    bubble->readCount = server.readCount;
    bubble->status = confirmedStatus(server);
  } else {
    ChatMessage confirmed;
    confirmed.id = server.id;
    confirmed.localId = bubble->localId;  // keeps its place and key in the list
    confirmed.chatId = key_.chatId;
    confirmed.senderId = server.senderId ? server.senderId : meId_;
    confirmed.content = server.content;
    confirmed.sentAt = server.sentAt;
    confirmed.reactions = server.reactions;
    confirmed.attachments = server.attachments;
    confirmed.replyTo = server.replyTo;
    confirmed.discussionRootMessageId = server.discussionRootMessageId;
    confirmed.commentCount = server.commentCount;
    confirmed.recentCommenters = server.recentCommenters;
    confirmed.readCount = server.readCount;
    confirmed.isMine = true;
    confirmed.status = confirmedStatus(server);
    *bubble = stripRootQuotes({confirmed}).first();
  }
  write(std::move(next));
}

void ChatController::applyFailed(const OutboxMessageFailed& event) {
  std::optional<ChatMessage> current = byLocalId(event.localId);
  if (!current) {
    for (const ChatMessage& m : outboxBubbles_) {
      if (m.localId == event.localId) current = m;
    }
  }
  if (!current) return;
  ChatMessage failed = *current;
  failed.status = MessageDeliveryStatus::failed;
  const auto kept = std::find_if(outboxBubbles_.begin(), outboxBubbles_.end(),
                                 [&](const ChatMessage& m) { return m.localId == event.localId; });
  if (kept != outboxBubbles_.end()) {
    *kept = failed;
  } else {
    outboxBubbles_.append(failed);  // a later first page keeps it in front, for the user's retry
  }
  replaceByLocalId(event.localId, failed);
}

void ChatController::applyAborted(const OutboxSendAborted& event) {
  forgetOutboxBubble(event.localId);
  ChatState next = state();
  const qsizetype removed =
      next.messages.removeIf([&](const ChatMessage& m) { return m.localId == event.localId; });
  if (event.kind == OutboxSendKind::video) ++next.videoAbortTick;
  if (removed == 0 && event.kind != OutboxSendKind::video) return;
  write(std::move(next));
}

}  // namespace halvoren
