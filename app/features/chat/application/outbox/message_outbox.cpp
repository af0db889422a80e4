#include "app/features/chat/application/outbox/message_outbox.h"

#include "app/core/offline/sync_retry_loop.h"
#include "app/features/chat/application/outbox/chat_media_uploader.h"
#include "app/features/chat/application/outbox/send_upload_keys.h"
#include "app/features/chat/data/outbox_file_store.h"
#include "app/features/chat/data/outbox_message_store.h"
#include "foundation/async/clock.h"

#include <QtCore/QFileInfo>

namespace halvoren {

using namespace std::chrono_literals;

namespace {

class NotSignedIn : public Error {
 public:
  NotSignedIn() : Error(QStringLiteral("no signed-in user: the message was not queued")) {}
};

}  // namespace

MessageOutbox::MessageOutbox(Deps deps) : StateNotifier(0), deps_(std::move(deps)) {}

MessageOutbox::~MessageOutbox() { dispose(); }

void MessageOutbox::onDispose() {
  if (auto loop = std::exchange(loop_, nullptr)) loop->dispose();
  events_.close();
}

// --- The loop --------------------------------------------------------------------------------------------

void MessageOutbox::setSession(Session session) {
  if (!mounted()) return;
  const Session previous = std::exchange(session_, std::move(session));
  const bool run = session_.drainAllowed && session_.userId;
  if (!run) {
    if (auto loop = std::exchange(loop_, nullptr)) loop->dispose();  // a running pass finishes on its own
    return;
  }
  if (loop_ && previous.userId == session_.userId) {
    if (!previous.drainAllowed) loop_->pokeNow();
    return;
  }
  if (auto loop = std::exchange(loop_, nullptr)) loop->dispose();
  std::weak_ptr<MessageOutbox> weak = weak_from_this();
  loop_ = std::make_shared<SyncRetryLoop>(
      deps_.clock,
      [weak]() -> QCoro::Task<> {
        if (auto self = weak.lock()) return self->drainPass();
        return []() -> QCoro::Task<> { co_return; }();
      },
      [](const SyncStatus&) {}, SyncRetryLoop::ErrorCallback{}, QList<foundation::Duration>{30s, 120s, 600s});
  loop_->start();
}

void MessageOutbox::poke() {
  if (loop_) loop_->pokeNow();
}

void MessageOutbox::publish(OutboxEvent event) {
  if (mounted()) events_.add(std::move(event));
}

// --- Queueing --------------------------------------------------------------------------------------------

qint64 MessageOutbox::requireUser() const {
  if (!session_.userId) throw NotSignedIn();
  return *session_.userId;
}

OutboxMessage MessageOutbox::newMessage(qint64 chatId, QString localId, OutboxSendKind kind) const {
  return OutboxMessage{.localId = std::move(localId),
                       .chatId = chatId,
                       .kind = kind,
                       .createdAtMs = deps_.clock->nowMs(),
                       .status = OutboxStatus::pending};
}

QCoro::Task<OutboxMessage> MessageOutbox::persist(OutboxMessage message, qint64 ownerUserId) {
  auto self = shared_from_this();
  auto store = deps_.store;
  co_await store->save(message, ownerUserId);
  bump();
  poke();
  co_return message;
}

QCoro::Task<OutboxMessage> MessageOutbox::enqueueText(qint64 chatId, QString localId, QString text,
                                                      std::optional<qint64> replyToMessageId,
                                                      ReplyQuote quote) {
  const qint64 owner = requireUser();
  OutboxMessage message = newMessage(chatId, std::move(localId), OutboxSendKind::text);
  message.text = std::move(text);
  message.replyToMessageId = replyToMessageId;
  if (replyToMessageId && quote.type) {
    message.replySenderId = quote.senderId;
    message.replyType = std::move(quote.type);
    message.replyPreview = std::move(quote.preview);
  }
  co_return co_await persist(std::move(message), owner);
}

QCoro::Task<OutboxMessage> MessageOutbox::enqueuePoll(qint64 chatId, QString localId, QString question,
                                                      QStringList options, bool multiChoice, bool anonymous) {
  const qint64 owner = requireUser();
  OutboxMessage message = newMessage(chatId, std::move(localId), OutboxSendKind::poll);
  message.text = std::move(question);
  message.pollOptions = std::move(options);
  message.pollMultiChoice = multiChoice;
  message.pollAnonymous = anonymous;
  co_return co_await persist(std::move(message), owner);
}

QCoro::Task<OutboxMessage> MessageOutbox::enqueueFile(qint64 chatId, QByteArray bytes, QString caption,
                                                      QString fileName, QString localId, QString contentType,
                                                      std::optional<qint64> replyToMessageId) {
  const qint64 owner = requireUser();
  OutboxMessage message = newMessage(chatId, std::move(localId), OutboxSendKind::file);
  const QString path =
      deps_.files->importBytes(owner, message.localId, bytes, OutboxFileStore::safeName(fileName));
  message.text = std::move(caption);
  message.replyToMessageId = replyToMessageId;
  message.attachments = {
      OutboxAttachment{.kind = QStringLiteral("CHAT_FILE"), .path = path, .contentType = contentType}};
  message.fileName = std::move(fileName);
  message.fileSizeBytes = bytes.size();
  co_return co_await persist(std::move(message), owner);
}

QCoro::Task<OutboxMessage> MessageOutbox::enqueueImages(qint64 chatId, QString caption,
                                                        QList<PendingImage> images, QString localId,
                                                        std::optional<qint64> replyToMessageId) {
  const qint64 owner = requireUser();
  OutboxMessage message = newMessage(chatId, std::move(localId), OutboxSendKind::image);
  for (qsizetype i = 0; i < images.size(); ++i) {
    const QString name = QString::number(i) + u'-' + OutboxFileStore::safeName(images[i].path);
    const QString path = deps_.files->importBytes(owner, message.localId, images[i].bytes, name);
    message.attachments.append(OutboxAttachment{.kind = QStringLiteral("CHAT_IMAGE"),
                                                .path = path,
                                                .contentType = QStringLiteral("image/jpeg"),
                                                .width = images[i].width,
                                                .height = images[i].height});
  }
  message.text = std::move(caption);
  message.replyToMessageId = replyToMessageId;
  co_return co_await persist(std::move(message), owner);
}

QCoro::Task<OutboxMessage> MessageOutbox::enqueueVideo(qint64 chatId, QString caption, qint64 durationMs,
                                                       qint64 height, QString localId,
                                                       std::optional<QString> posterPath,
                                                       std::optional<qint64> replyToMessageId,
                                                       QString sourcePath, qint64 width) {
  const qint64 owner = requireUser();
  OutboxMessage message = newMessage(chatId, std::move(localId), OutboxSendKind::video);
  const QString path = deps_.files->importFile(
      owner, message.localId, sourcePath, QStringLiteral("clip-") + OutboxFileStore::safeName(sourcePath));
  if (posterPath && !posterPath->isEmpty()) {
    try {
      message.posterPath =
          deps_.files->importFile(owner, message.localId, *posterPath, QStringLiteral("poster.jpg"));
    } catch (...) {
      // Queued without a poster.
    }
  }
  message.attachments = {OutboxAttachment{
      .kind = QStringLiteral("CHAT_VIDEO"), .path = path, .contentType = videoContentTypeForPath(path)}};
  message.text = std::move(caption);
  message.replyToMessageId = replyToMessageId;
  message.videoDurationMs = durationMs;
  message.videoWidth = width;
  message.videoHeight = height;
  co_return co_await persist(std::move(message), owner);
}

QCoro::Task<OutboxMessage> MessageOutbox::enqueueVoice(qint64 chatId, qint64 durationMs, QString localId,
                                                       QString path, std::optional<qint64> replyToMessageId,
                                                       QList<int> waveform) {
  const qint64 owner = requireUser();
  auto self = shared_from_this();
  co_await ChatMediaUploader::awaitFileSettled(deps_.clock, path);
  OutboxMessage message = newMessage(chatId, std::move(localId), OutboxSendKind::voice);
  const QString copy = deps_.files->importFile(owner, message.localId, path, QStringLiteral("voice.m4a"));
  message.attachments = {OutboxAttachment{
      .kind = QStringLiteral("CHAT_VOICE"), .path = copy, .contentType = QStringLiteral("audio/mp4")}};
  message.replyToMessageId = replyToMessageId;
  message.voiceDurationMs = durationMs;
  message.voiceWaveform = std::move(waveform);
  co_return co_await persist(std::move(message), owner);
}

QCoro::Task<OutboxMessage> MessageOutbox::enqueueAlbum(qint64 chatId, QString caption,
                                                       QList<PendingMedia> items, QString localId,
                                                       std::optional<qint64> replyToMessageId) {
  const qint64 owner = requireUser();
  OutboxMessage message = newMessage(chatId, std::move(localId), OutboxSendKind::album);
  for (qsizetype i = 0; i < items.size(); ++i) {
    const PendingMedia& item = items[i];
    const QString index = QString::number(i);
    if (!item.isVideo) {
      if (!item.bytes) throw Error(QStringLiteral("album image %1 has no bytes").arg(i));
      const QString path = deps_.files->importBytes(owner, message.localId, *item.bytes,
                                                    index + u'-' + OutboxFileStore::safeName(item.path));
      message.attachments.append(OutboxAttachment{.kind = QStringLiteral("CHAT_IMAGE"),
                                                  .path = path,
                                                  .contentType = QStringLiteral("image/jpeg"),
                                                  .width = item.width,
                                                  .height = item.height});
      continue;
    }
    const QString path =
        deps_.files->importFile(owner, message.localId, item.path,
                                index + QStringLiteral("-clip-") + OutboxFileStore::safeName(item.path));
    std::optional<QString> poster;
    if (item.posterPath && !item.posterPath->isEmpty()) {
      try {
        poster = deps_.files->importFile(owner, message.localId, *item.posterPath,
                                         index + QStringLiteral("-poster.jpg"));
      } catch (...) {
        // This item goes without a poster.
      }
    }
    message.attachments.append(OutboxAttachment{.kind = QStringLiteral("CHAT_VIDEO"),
                                                .path = path,
                                                .contentType = videoContentTypeForPath(path),
                                                .isVideo = true,
                                                .width = item.width,
                                                .height = item.height,
                                                .durationMs = item.durationMs,
                                                .posterPath = poster});
  }
  message.text = std::move(caption);
  message.replyToMessageId = replyToMessageId;
  co_return co_await persist(std::move(message), owner);
}

// --- Reading, discarding, retrying -----------------------------------------------------------------------

QCoro::Task<QList<OutboxMessage>> MessageOutbox::pendingForChat(qint64 chatId) {
  if (!session_.userId) co_return QList<OutboxMessage>{};
  auto store = deps_.store;
  co_return co_await store->forChat(chatId, *session_.userId);
}

QCoro::Task<> MessageOutbox::discard(QString localId) {
  if (!session_.userId) co_return;
  auto self = shared_from_this();
  auto store = deps_.store;
  co_await store->remove(*session_.userId, localId);
  deps_.keys->clear(localId);
  bump();
}

QCoro::Task<> MessageOutbox::retry(QString localId) {
  const qint64 owner = requireUser();
  auto self = shared_from_this();
  auto store = deps_.store;
  std::optional<OutboxMessage> message = co_await store->find(owner, localId);
  if (!message || message->status != OutboxStatus::failed) co_return;
  message->status = OutboxStatus::pending;
  co_await store->save(*message, owner);
  bump();
  poke();
}

}  // namespace halvoren
