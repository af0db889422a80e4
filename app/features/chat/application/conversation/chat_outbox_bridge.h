// ChatOutboxBridge: the sending of one open chat view. Each send shows its bubble at once (a new local id,
// status sending, in front of the list) and hands the message to the message outbox; the outbox's events
// then replace the bubble by the server's message, mark it failed (for retry or discard) or remove it. It
// keeps the bubbles of the view's queued messages, so that a fresh first page keeps them in front and a
// reopened chat gets them back from the outbox. A contact card goes to the server at once instead.
//
//   bridge_.follow(outbox);                                  // each time the outbox provider gives one
//   co_await bridge_.sendText(u"Amen"_s);                    // trimmed and non-blank, the user known
//   next.messages = bridge_.withOutboxBubbles(page.messages);
//
// Part of ChatController (the host); every write goes to the host's state. A failed store removes the
// bubble and fails the send; after the host is gone nothing an answer brings reaches the state. UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_view_host.h"
#include "app/features/chat/application/outbox/chat_media_uploader.h"
#include "app/features/chat/application/outbox/pending_media.h"
#include "app/features/chat/data/outbox_message_event.h"
#include "app/features/chat/domain/chat_contact_card.h"

#include "foundation/async/task.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class ChatReadMarker;
class ChatRepository;
class MessageOutbox;
struct OutboxMessage;
namespace foundation {
class Clock;
class ProviderContainer;
}  // namespace foundation

class ChatOutboxBridge {
 public:
  ChatOutboxBridge(ChatViewHost& host, foundation::ProviderContainer* container,
                   std::shared_ptr<ChatRepository> repo, std::shared_ptr<foundation::Clock> clock,
                   const ChatReadMarker& readMarker);

  // Follows the events of `outbox` (none: sends fail, nothing is followed).
  void follow(std::shared_ptr<MessageOutbox> outbox);
  void stop();

  // The queued bubbles of this view, sorted newest first, in front of `page`, so that a history refresh never
  // hides what the user is still sending.
  QList<ChatMessage> withOutboxBubbles(QList<ChatMessage> page) const;
  // Before a fresh page goes through withOutboxBubbles: a queued bubble that the server's copy in `page`
  // stands for takes its place there, never shown beside it. That is a bubble its realtime copy confirmed
  // on screen, and a pending text of the member's whose words the page brings as an own message sent since
  // the list's newest message (`shownNewest`), before the send's answer or its realtime copy came. None
  // when the list held no server message: an older message of the same words is no arrival.
  void confirmArrivedBubbles(QList<ChatMessage>& page, std::optional<qint64> shownNewest);
  // Brings back the bubbles of what the outbox still holds for this chat (for a thread view, what answers
  // its root).
  QCoro::Task<> hydrate(qint64 me);

  // `text` is trimmed and not blank, and the user known.
  QCoro::Task<> sendText(QString text);
  QCoro::Task<> sendPoll(QString question, QStringList options, bool multiChoice, bool anonymous);
  QCoro::Task<> sendFile(QByteArray bytes, QString caption, QString fileName, QString contentType);
  QCoro::Task<> sendImage(QString caption, QList<PendingImage> images);
  QCoro::Task<> sendVideo(QString caption, qint64 durationMs, qint64 height,
                          std::optional<QString> posterPath, QString sourcePath, qint64 width);
  QCoro::Task<> sendVoice(qint64 durationMs, QString path, QList<int> waveform);
  QCoro::Task<> sendAlbum(QString caption, QList<PendingMedia> items);
  QCoro::Task<> sendSharedContact(ChatContactCard contact);
  QCoro::Task<> retry(QString localId);
  QCoro::Task<> discardLocal(QString localId);

 private:
  std::shared_ptr<MessageOutbox> requireOutbox() const;
  QString appendOutboxBubble(MessageContent content, QList<ChatAttachment> attachments = {},
                             std::optional<ReplyInfo> replyTo = std::nullopt, bool clearReply = false);
  void appendOptimistic(const ChatMessage& message, bool clearReply);
  QCoro::Task<> enqueueGuarded(QString localId, QCoro::Task<OutboxMessage> enqueue);
  std::optional<ChatMessage> byLocalId(const QString& localId) const;
  void removeByLocalId(const QString& localId);
  void replaceByLocalId(const QString& localId, const ChatMessage& message);
  bool hasOutboxBubble(const QString& localId) const;
  void forgetOutboxBubble(const QString& localId);
  void onOutboxEvent(const OutboxEvent& event);
  void tellChatListOfOwnSend(const MessageContent& content);
  void applySent(const OutboxMessageSent& event);
  void applyFailed(const OutboxMessageFailed& event);
  void applyAborted(const OutboxSendAborted& event);
  void confirmSharedContact(const QString& localId, const ChatMessage& server);
  // A pending text bubble takes the server's copy of it in place: its id, time, thread and confirmed status.
  void takeServerCopy(ChatMessage& bubble, const ChatMessage& server) const;
  bool answersThisView(const ChatMessage& message) const;

  ChatViewHost& host_;
  foundation::ProviderContainer* container_;
  std::shared_ptr<ChatRepository> repo_;
  std::shared_ptr<foundation::Clock> clock_;
  const ChatReadMarker& readMarker_;
  std::shared_ptr<MessageOutbox> outbox_;
  foundation::Subscription outboxSub_;
  QList<ChatMessage> outboxBubbles_;  // the bubbles of this view's queued messages, in the order they came
};

}  // namespace halvoren
