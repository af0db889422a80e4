// MessageOutbox: the one queue of outgoing chat messages. A send copies the message's files into the outbox
// file store, writes its row for the signed-in user (the files first, the row last) and wakes the drain
// loop, which — only while a user is signed in with an active workspace — sends that user's pending rows
// one at a time, oldest first: uploads first (then a checkpoint of the media upload ids in the row, so a
// later attempt sends without uploading again), then the send with the local id as Idempotency-Key; the row
// and its files go when the server has the message. A network failure ends the pass (the row stays pending,
// the loop tries again after 2 s, doubling up to 30 s); any other failure marks the row failed for the user
// to retry or discard; a video over 100 MiB, or uploads that gave no media id, discard the message.
//
//   auto outbox = ref.watch(messageOutboxProvider);
//   Subscription s = outbox->events().listen([](const OutboxEvent& e) { … });   // every open chat view
//   co_await outbox->enqueueText(chatId, localId, u"Amen"_s);                  // localId: a UUID v4
//   co_await outbox->retry(localId);                                          // a failed bubble's retry
//
// Its state is a change counter, raised whenever a message is stored, sent, failed, discarded or retried.
// Rows belong to the user who queued them: nothing is queued without a signed-in user, and a pass never
// sends another user's rows. events() is a broadcast stream of OutboxEvent (outbox_message_event.h):
// OutboxMessageSent (with the server's message), OutboxMessageFailed, OutboxSendAborted (with the kind);
// late listeners miss earlier events; each carries its chat id, so a view keeps those of its own chat.
// UI thread only; shared: a running pass keeps the outbox alive, and stops sending once it is disposed.
#pragma once

#include "app/features/chat/application/outbox/chat_media_uploader.h"
#include "app/features/chat/application/outbox/pending_media.h"
#include "app/features/chat/application/outbox/video_send_pipeline.h"
#include "app/features/chat/data/outbox_message.h"
#include "app/features/chat/data/outbox_message_event.h"

#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class CompressingSend;
class OutboxFileStore;
class OutboxMessageStore;
class SendUploadKeys;
class SyncRetryLoop;
class VideoSendPipeline;

class MessageOutbox : public foundation::StateNotifier<int>,
                      public std::enable_shared_from_this<MessageOutbox> {
 public:
  // Sends one message for the user and gives the server's message (sendOutboxMessage in the client).
  using Sender = std::function<QCoro::Task<ChatMessage>(OutboxMessage message, qint64 currentUserId)>;

  struct Deps {
    std::shared_ptr<foundation::Clock> clock;
    std::shared_ptr<OutboxMessageStore> store;
    std::shared_ptr<const OutboxFileStore> files;
    Sender send;
    std::function<std::shared_ptr<ChatMediaUploader>()> uploader;
    std::shared_ptr<VideoSendPipeline> video;
    std::shared_ptr<CompressingSend> compressing;
    std::shared_ptr<SendUploadKeys> keys;
    // The workspace of a chat opened in this run, which its uploads name; none names no workspace.
    std::function<std::optional<qint64>(qint64 chatId)> chatWorkspace;
  };

  // Who is signed in: the drain loop runs only with `drainAllowed` (signed in with an active workspace) and
  // a user id.
  struct Session {
    std::optional<qint64> userId;
    bool drainAllowed = false;
    std::optional<qint64> workspaceId;  // the active one
    bool operator==(const Session&) const = default;
  };

  explicit MessageOutbox(Deps deps);
  ~MessageOutbox() override;

  foundation::Stream<OutboxEvent> events() const { return events_.stream(); }

  // Starts, restarts or stops the drain loop; a loop that starts runs its first pass on the next turn.
  void setSession(Session session);
  const Session& session() const { return session_; }
  bool isDraining() const { return loop_ != nullptr; }
  // New work or regained connectivity: a pass now, or right after the running one.
  void poke();

  // The answered message of a text reply as its bubble quotes it (kept with the row, so that the bubble
  // shows the quote again when the chat is opened later).
  struct ReplyQuote {
    std::optional<qint64> senderId;
    std::optional<QString> type;
    std::optional<QString> preview;
  };

  QCoro::Task<OutboxMessage> enqueueText(qint64 chatId, QString localId, QString text,
                                         std::optional<qint64> replyToMessageId = std::nullopt,
                                         ReplyQuote quote = ReplyQuote{});
  QCoro::Task<OutboxMessage> enqueuePoll(qint64 chatId, QString localId, QString question,
                                         QStringList options, bool multiChoice, bool anonymous);
  QCoro::Task<OutboxMessage> enqueueFile(qint64 chatId, QByteArray bytes, QString caption, QString fileName,
                                         QString localId, QString contentType,
                                         std::optional<qint64> replyToMessageId = std::nullopt);
  QCoro::Task<OutboxMessage> enqueueImages(qint64 chatId, QString caption, QList<PendingImage> images,
                                           QString localId,
                                           std::optional<qint64> replyToMessageId = std::nullopt);
  QCoro::Task<OutboxMessage> enqueueVideo(qint64 chatId, QString caption, qint64 durationMs, qint64 height,
                                          QString localId, std::optional<QString> posterPath,
                                          std::optional<qint64> replyToMessageId, QString sourcePath,
                                          qint64 width);
  QCoro::Task<OutboxMessage> enqueueVoice(qint64 chatId, qint64 durationMs, QString localId, QString path,
                                          std::optional<qint64> replyToMessageId, QList<int> waveform);
  QCoro::Task<OutboxMessage> enqueueAlbum(qint64 chatId, QString caption, QList<PendingMedia> items,
                                          QString localId,
                                          std::optional<qint64> replyToMessageId = std::nullopt);

  // The signed-in user's queued messages of the chat, pending and failed, oldest first; none when signed
  // out. Fails when one of them cannot be read.
  QCoro::Task<QList<OutboxMessage>> pendingForChat(qint64 chatId);
  // Removes the message, its files and its upload keys for good; no event.
  QCoro::Task<> discard(QString localId);
  // A failed message becomes pending again and the loop is poked; its checkpoint, if any, is kept.
  QCoro::Task<> retry(QString localId);

  // One pass of the drain loop (the loop's action; tests call it directly). Fails with the network failure
  // that ended it, or with an error of its own reads and writes.
  QCoro::Task<> drainPass();
  // Whether a pass is under way, the loop's or a direct one, a disposed loop's last pass included (isDraining
  // says whether the loop runs at all).
  bool isPassRunning() const { return passesRunning_ > 0; }

 protected:
  void onDispose() override;

 private:
  struct UploadStageResult {
    QList<qint64> ids;
    std::optional<foundation::Json> body;
    std::optional<QList<foundation::Json>> attachmentsMeta;
  };

  qint64 requireUser() const;
  QCoro::Task<OutboxMessage> persist(OutboxMessage message, qint64 ownerUserId);
  OutboxMessage newMessage(qint64 chatId, QString localId, OutboxSendKind kind) const;
  void bump() { setState(state() + 1); }
  void publish(OutboxEvent event);

  QCoro::Task<> process(std::shared_ptr<OutboxMessage> message, qint64 userId);
  QCoro::Task<UploadStageResult> upload(OutboxMessage message, std::shared_ptr<ChatMediaUploader> uploader);
  QCoro::Task<UploadStageResult> uploadAlbum(OutboxMessage message,
                                             std::shared_ptr<ChatMediaUploader> uploader,
                                             std::optional<qint64> workspaceId);
  QCoro::Task<PreparedVideo> prepareVideo(QString localId, QString path, qint64 storedDurationMs);
  QCoro::Task<std::optional<qint64>> uploadPoster(std::shared_ptr<ChatMediaUploader> uploader,
                                                  std::optional<QString> posterPath,
                                                  std::optional<qint64> workspaceId, bool inAlbum);
  QStringList newKeys(const QString& localId, int count);

  Deps deps_;
  Session session_;
  foundation::StreamController<OutboxEvent> events_;
  std::shared_ptr<SyncRetryLoop> loop_;
  int passesRunning_ = 0;
};

}  // namespace halvoren
