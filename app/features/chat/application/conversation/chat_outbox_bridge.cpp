#include "app/features/chat/application/conversation/chat_outbox_bridge.h"

#include "app/core/errors/error_description.h"
#include "app/features/chat/application/conversation/chat_read_marker.h"
#include "app/features/chat/application/conversation/own_message_sent.h"
#include "app/features/chat/application/outbox/message_outbox.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/domain/content_type_word.h"

#include "foundation/async/clock.h"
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

ChatOutboxBridge::ChatOutboxBridge(ChatViewHost& host, foundation::ProviderContainer* container,
                                   std::shared_ptr<ChatRepository> repo,
                                   std::shared_ptr<foundation::Clock> clock, const ChatReadMarker& readMarker)
    : host_(host),
      container_(container),
      repo_(std::move(repo)),
      clock_(std::move(clock)),
      readMarker_(readMarker) {}

// --- The outbox ------------------------------------------------------------------------------------------

void ChatOutboxBridge::stop() { outboxSub_.cancel(); }

void ChatOutboxBridge::follow(std::shared_ptr<MessageOutbox> outbox) {
  outboxSub_.cancel();
  outbox_ = std::move(outbox);
  if (!outbox_) return;
  outboxSub_ = outbox_->events().listen([this](const OutboxEvent& event) { onOutboxEvent(event); });
}

std::shared_ptr<MessageOutbox> ChatOutboxBridge::requireOutbox() const {
  if (!outbox_) throw OutboxUnavailable();
  return outbox_;
}

// --- Bubbles ---------------------------------------------------------------------------------------------

QString ChatOutboxBridge::appendOutboxBubble(MessageContent content, QList<ChatAttachment> attachments,
                                             std::optional<ReplyInfo> replyTo, bool clearReply) {
  ChatMessage bubble;
  bubble.localId = newSendLocalId();
  bubble.chatId = host_.key().chatId;
  bubble.senderId = host_.currentUserId();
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

void ChatOutboxBridge::appendOptimistic(const ChatMessage& message, bool clearReply) {
  ChatState next = host_.state();
  next.messages.prepend(message);
  if (clearReply) next.replyTarget.reset();
  host_.write(std::move(next));
  // At once, also while offline: the chat moves to the top of the list with what was sent.
  if (!host_.key().threadRootId) tellChatListOfOwnSend(message.content);
}

QCoro::Task<> ChatOutboxBridge::enqueueGuarded(QString localId, QCoro::Task<OutboxMessage> enqueue) {
  auto alive = host_.lifetimeToken();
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

std::optional<ChatMessage> ChatOutboxBridge::byLocalId(const QString& localId) const {
  for (const ChatMessage& m : host_.state().messages) {
    if (m.localId == localId) return m;
  }
  return std::nullopt;
}

void ChatOutboxBridge::removeByLocalId(const QString& localId) {
  ChatState next = host_.state();
  if (next.messages.removeIf([&](const ChatMessage& m) { return m.localId == localId; }) == 0) return;
  host_.write(std::move(next));
}

void ChatOutboxBridge::replaceByLocalId(const QString& localId, const ChatMessage& message) {
  ChatState next = host_.state();
  bool changed = false;
  for (ChatMessage& m : next.messages) {
    if (m.localId != localId) continue;
    m = message;
    changed = true;
  }
  if (changed) host_.write(std::move(next));
}

bool ChatOutboxBridge::hasOutboxBubble(const QString& localId) const {
  return std::any_of(outboxBubbles_.cbegin(), outboxBubbles_.cend(),
                     [&](const ChatMessage& m) { return m.localId == localId; });
}

void ChatOutboxBridge::forgetOutboxBubble(const QString& localId) {
  outboxBubbles_.removeIf([&](const ChatMessage& m) { return m.localId == localId; });
}

QList<ChatMessage> ChatOutboxBridge::withOutboxBubbles(QList<ChatMessage> page) const {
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

void ChatOutboxBridge::confirmArrivedBubbles(QList<ChatMessage>& page, std::optional<qint64> shownNewest) {
  if (outboxBubbles_.isEmpty()) return;
  // A bubble that its realtime copy confirmed on screen stands for the server's copy in the page.
  for (ChatMessage& kept : outboxBubbles_) {
    if (kept.id) continue;
    if (const std::optional<ChatMessage> shown = byLocalId(kept.localId); shown && shown->id) kept = *shown;
  }
  page.removeIf([&](const ChatMessage& m) {
    return m.id && std::any_of(outboxBubbles_.cbegin(), outboxBubbles_.cend(),
                               [&](const ChatMessage& kept) { return kept.id == m.id; });
  });
  if (!shownNewest) return;
  // Oldest arrival first, as the realtime link would have brought them; each confirms the newest pending
  // bubble of its words that no earlier arrival took, as a live copy does.
  for (qsizetype i = page.size() - 1; i >= 0; --i) {
    const ChatMessage& arrived = page[i];
    const auto* text = std::get_if<TextContent>(&arrived.content);
    if (!text || !arrived.isMine || !arrived.id || *arrived.id <= *shownNewest) continue;
    const auto pending =
        std::find_if(outboxBubbles_.rbegin(), outboxBubbles_.rend(), [&](const ChatMessage& m) {
          const auto* words = std::get_if<TextContent>(&m.content);
          return words && !m.id && m.status == MessageDeliveryStatus::sending && words->text == text->text;
        });
    if (pending == outboxBubbles_.rend()) continue;
    takeServerCopy(*pending, arrived);
    page.removeAt(i);
  }
}

QCoro::Task<> ChatOutboxBridge::hydrate(qint64 me) {
  std::shared_ptr<MessageOutbox> outbox = outbox_;
  if (!outbox) co_return;
  auto alive = host_.lifetimeToken();
  QList<OutboxMessage> queued;
  bool readable = true;
  try {
    queued = co_await outbox->pendingForChat(host_.key().chatId);
  } catch (...) {
    // The rows still leave through the drain loop; their events find what the list holds.
    readable = false;
  }
  if (!alive || !readable) co_return;
  bool added = false;
  for (const OutboxMessage& row : queued) {
    // A thread view shows only what answers its root; the timeline shows every queued message.
    if (host_.key().threadRootId && row.replyToMessageId != host_.key().threadRootId) continue;
    if (hasOutboxBubble(row.localId) || byLocalId(row.localId)) continue;
    ChatMessage bubble = row.toChatMessage(me);
    if (host_.key().threadRootId && bubble.replyTo &&
        bubble.replyTo->messageId == *host_.key().threadRootId) {
      bubble = bubble.withoutReplyTo();
    }
    outboxBubbles_.append(std::move(bubble));
    added = true;
  }
  if (!added) co_return;
  ChatState next = host_.state();
  next.messages = withOutboxBubbles(std::move(next.messages));
  host_.write(std::move(next));
}

// --- Sends -----------------------------------------------------------------------------------------------

QCoro::Task<> ChatOutboxBridge::sendText(QString trimmed) {
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();

  const std::optional<ReplyInfo> quote =
      host_.state().replyTarget ? replyQuoteOf(*host_.state().replyTarget) : std::optional<ReplyInfo>();
  const QString localId = appendOutboxBubble(TextContent{trimmed}, {}, quote, true);
  const std::optional<qint64> replyTo =
      quote ? std::optional<qint64>(quote->messageId) : host_.key().threadRootId;
  MessageOutbox::ReplyQuote stored;
  if (quote) {
    stored.senderId = quote->senderId;
    stored.type = quote->type;
    stored.preview = quote->preview;
  }
  auto enqueue = outbox->enqueueText(host_.key().chatId, localId, trimmed, replyTo, stored);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatOutboxBridge::sendPoll(QString question, QStringList options, bool multiChoice,
                                         bool anonymous) {
  const QString trimmedQuestion = question.trimmed();
  QStringList kept;
  for (const QString& option : options) {
    const QString trimmed = option.trimmed();
    if (!trimmed.isEmpty()) kept.append(trimmed);
  }
  if (!host_.currentUserId() || trimmedQuestion.isEmpty() || kept.size() < kMinPollOptions ||
      kept.size() > kMaxPollOptions) {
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
  auto enqueue =
      outbox->enqueuePoll(host_.key().chatId, localId, trimmedQuestion, kept, multiChoice, anonymous);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatOutboxBridge::sendFile(QByteArray bytes, QString caption, QString fileName,
                                         QString contentType) {
  const QString name = fileName.trimmed();
  if (!host_.currentUserId() || name.isEmpty()) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  const QString trimmedCaption = caption.trimmed();
  const QString localId = appendOutboxBubble(FileContent{
      .fileName = name, .sizeBytes = bytes.size(), .mimeType = contentType, .caption = trimmedCaption});
  auto enqueue = outbox->enqueueFile(host_.key().chatId, std::move(bytes), trimmedCaption, name, localId,
                                     contentType, host_.key().threadRootId);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatOutboxBridge::sendImage(QString caption, QList<PendingImage> images) {
  if (!host_.currentUserId() || images.isEmpty()) co_return;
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
  auto enqueue = outbox->enqueueImages(host_.key().chatId, trimmedCaption, std::move(images), localId,
                                       host_.key().threadRootId);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatOutboxBridge::sendVideo(QString caption, qint64 durationMs, qint64 height,
                                          std::optional<QString> posterPath, QString sourcePath,
                                          qint64 width) {
  vlog(u"controller.sendVideo"_s,
       u"uid="_s + (host_.currentUserId() ? QString::number(*host_.currentUserId()) : u"null"_s) +
           u" optimistic dur="_s + QString::number(durationMs) + u' ' + QString::number(width) + u'x' +
           QString::number(height) + u" poster="_s + orNull(posterPath));
  if (!host_.currentUserId()) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  const QString trimmedCaption = caption.trimmed();
  QList<ChatAttachment> attachments;
  if (posterPath && !posterPath->isEmpty()) {
    attachments.append(localMediaOf(QString::fromUtf16(chat_media_kind::videoPoster), *posterPath));
  }
  const QString localId = appendOutboxBubble(
      VideoContent{.caption = trimmedCaption, .durationMs = durationMs, .width = width, .height = height},
      std::move(attachments));
  auto enqueue = outbox->enqueueVideo(host_.key().chatId, trimmedCaption, durationMs, height, localId,
                                      posterPath, host_.key().threadRootId, sourcePath, width);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatOutboxBridge::sendVoice(qint64 durationMs, QString path, QList<int> waveform) {
  if (!host_.currentUserId()) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  const QString localId = appendOutboxBubble(VoiceContent{.durationMs = durationMs, .waveform = waveform});
  auto enqueue =
      outbox->enqueueVoice(host_.key().chatId, durationMs, localId, path, host_.key().threadRootId, waveform);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatOutboxBridge::sendAlbum(QString caption, QList<PendingMedia> items) {
  if (!host_.currentUserId() || items.isEmpty()) co_return;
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
  auto enqueue = outbox->enqueueAlbum(host_.key().chatId, trimmedCaption, std::move(items), localId,
                                      host_.key().threadRootId);
  co_await enqueueGuarded(localId, std::move(enqueue));
}

QCoro::Task<> ChatOutboxBridge::sendSharedContact(ChatContactCard contact) {
  if (!host_.currentUserId() || !contact.userId) co_return;
  auto alive = host_.lifetimeToken();
  std::shared_ptr<ChatRepository> repo = repo_;
  const qint64 me = *host_.currentUserId();
  ChatMessage bubble;
  bubble.localId = newSendLocalId();
  bubble.chatId = host_.key().chatId;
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
    server = co_await repo->sendSharedContact(host_.key().chatId, me, localId, *contact.userId);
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

void ChatOutboxBridge::confirmSharedContact(const QString& localId, const ChatMessage& server) {
  const std::optional<ChatMessage> shown = byLocalId(localId);
  if (!shown) return;
  if (shown->id && shown->id == server.id) return;
  if (server.id && host_.hasMessage(*server.id)) {
    removeByLocalId(localId);  // the realtime copy came first
    return;
  }
  ChatMessage confirmed = *shown;
  confirmed.id = server.id;
  confirmed.content = server.content;
  confirmed.sentAt = server.sentAt;
  confirmed.readCount = server.readCount;
  confirmed.status = readMarker_.confirmedStatus(server);
  replaceByLocalId(localId, confirmed);
}

QCoro::Task<> ChatOutboxBridge::retry(QString localId) {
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

QCoro::Task<> ChatOutboxBridge::discardLocal(QString localId) {
  if (!hasOutboxBubble(localId)) co_return;
  std::shared_ptr<MessageOutbox> outbox = requireOutbox();
  forgetOutboxBubble(localId);
  removeByLocalId(localId);
  co_await outbox->discard(localId);
}

// --- What the outbox reports -----------------------------------------------------------------------------

void ChatOutboxBridge::onOutboxEvent(const OutboxEvent& event) {
  if (!host_.mounted()) return;
  if (const auto* sent = std::get_if<OutboxMessageSent>(&event)) {
    if (sent->chatId == host_.key().chatId) applySent(*sent);
  } else if (const auto* failed = std::get_if<OutboxMessageFailed>(&event)) {
    if (failed->chatId == host_.key().chatId) applyFailed(*failed);
  } else if (const auto* aborted = std::get_if<OutboxSendAborted>(&event)) {
    if (aborted->chatId == host_.key().chatId) applyAborted(*aborted);
  }
}

bool ChatOutboxBridge::answersThisView(const ChatMessage& message) const {
  if (!host_.key().threadRootId) return true;
  return message.threadRootMessageId == host_.key().threadRootId ||
         (message.replyTo && message.replyTo->messageId == *host_.key().threadRootId);
}

void ChatOutboxBridge::tellChatListOfOwnSend(const MessageContent& content) {
  const OwnMessageSent tell = container_->read(ownMessageSentProvider);
  tell(host_.key().chatId, contentTypeWord(content), ownSendPreviewText(content));
}

void ChatOutboxBridge::applySent(const OutboxMessageSent& event) {
  forgetOutboxBubble(event.localId);
  const ChatMessage server = event.message;
  ChatState next = host_.state();
  const bool serverShown = server.id && std::any_of(next.messages.cbegin(), next.messages.cend(),
                                                    [&](const ChatMessage& m) { return m.id == server.id; });
  const auto bubble = std::find_if(next.messages.begin(), next.messages.end(),
                                   [&](const ChatMessage& m) { return m.localId == event.localId; });
  if (bubble == next.messages.end()) {
    // Sent from another view of this chat (or before this one opened).
    if (serverShown || !answersThisView(server)) return;
    next.messages.prepend(host_.stripRootQuotes({server}).first());
    host_.write(std::move(next));
    return;
  }
  if (bubble->id && bubble->id == server.id) {
    // Its realtime copy (or a fresh page) confirmed it first. A failed answer may have marked it failed since,
    // and the member's retry sending again: the retry's answer, the message the server kept, settles it.
    if (bubble->status != MessageDeliveryStatus::sending && bubble->status != MessageDeliveryStatus::failed)
      return;
    bubble->status = readMarker_.confirmedStatus(server);
    host_.write(std::move(next));
    return;
  }
  if (serverShown) {
    next.messages.erase(bubble);
    host_.write(std::move(next));
    return;
  }
  if (std::holds_alternative<TextContent>(bubble->content)) {
    takeServerCopy(*bubble, server);
  } else {
    ChatMessage confirmed;
    confirmed.id = server.id;
    confirmed.localId = bubble->localId;  // keeps its place and key in the list
    confirmed.chatId = host_.key().chatId;
    confirmed.senderId = server.senderId ? server.senderId : host_.currentUserId();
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
    confirmed.status = readMarker_.confirmedStatus(server);
    *bubble = host_.stripRootQuotes({confirmed}).first();
  }
  host_.write(std::move(next));
}

void ChatOutboxBridge::takeServerCopy(ChatMessage& bubble, const ChatMessage& server) const {
  bubble.id = server.id;
  bubble.sentAt = server.sentAt;
  bubble.discussionRootMessageId = server.discussionRootMessageId;
  bubble.commentCount = server.commentCount;
  bubble.recentCommenters = server.recentCommenters;
  bubble.readCount = server.readCount;
  bubble.status = readMarker_.confirmedStatus(server);
}

void ChatOutboxBridge::applyFailed(const OutboxMessageFailed& event) {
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

void ChatOutboxBridge::applyAborted(const OutboxSendAborted& event) {
  forgetOutboxBubble(event.localId);
  ChatState next = host_.state();
  const qsizetype removed =
      next.messages.removeIf([&](const ChatMessage& m) { return m.localId == event.localId; });
  if (event.kind == OutboxSendKind::video) ++next.videoAbortTick;
  if (removed == 0 && event.kind != OutboxSendKind::video) return;
  host_.write(std::move(next));
}

}  // namespace halvoren
