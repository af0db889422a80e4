// The drain side of MessageOutbox: one pass over the signed-in user's pending rows, the processing of one
// message and its upload stage.
#include "app/core/errors/error_description.h"
#include "app/core/offline/sync_failure.h"
#include "app/features/chat/application/outbox/compressing_send.h"
#include "app/features/chat/application/outbox/media_send_aborted.h"
#include "app/features/chat/application/outbox/message_outbox.h"
#include "app/features/chat/application/outbox/send_upload_keys.h"
#include "app/features/chat/data/outbox_message_store.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>

namespace halvoren {

namespace {

bool hasUploadStage(OutboxSendKind kind) {
  return kind != OutboxSendKind::text && kind != OutboxSendKind::poll;
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("cannot read the queued file: ") + file.errorString());
  return file.readAll();
}

bool isAborted(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const MediaSendAborted&) {
    return true;
  } catch (...) {
    return false;
  }
}

foundation::Json videoFacts(const PreparedVideo& video, std::optional<qint64> posterId) {
  foundation::Json facts{{"durationMs", video.durationMs}, {"width", video.width}, {"height", video.height}};
  if (posterId && *posterId > 0) facts["posterMediaUploadId"] = *posterId;
  return facts;
}

}  // namespace

QCoro::Task<> MessageOutbox::drainPass() {
  auto self = shared_from_this();
  ++passesRunning_;
  const auto passEnded = qScopeGuard([this] { --passesRunning_; });
  const std::optional<qint64> userId = session_.userId;
  if (!userId || !mounted()) co_return;
  auto store = deps_.store;
  const OutboxMessageStore::Pending pending = co_await store->pending(*userId);
  for (const QString& localId : pending.unreadable) co_await store->remove(*userId, localId);
  for (const OutboxMessage& queued : pending.messages) {
    // Disposed, or another user signed in meanwhile: nothing more is sent for this user now. (Losing the
    // workspace lets a running pass finish; the loop schedules nothing after it.)
    if (!mounted() || session_.userId != userId) co_return;
    auto message = std::make_shared<OutboxMessage>(queued);
    std::exception_ptr failure;
    try {
      co_await process(message, *userId);
    } catch (...) {
      failure = std::current_exception();
    }
    deps_.keys->clear(message->localId);
    if (!failure) continue;
    if (isAborted(failure)) {
      co_await store->remove(*userId, message->localId);
      bump();
      publish(
          OutboxSendAborted{.chatId = message->chatId, .localId = message->localId, .kind = message->kind});
      continue;
    }
    if (isNetworkFailure(failure)) std::rethrow_exception(failure);
    vlog(QStringLiteral("outbox row FAILED"), toWire(message->kind) + u' ' + describeError(failure));
    // The message as this attempt left it: with its checkpoint when the uploads had finished.
    OutboxMessage failed = *message;
    failed.status = OutboxStatus::failed;
    co_await store->save(failed, *userId);
    bump();
    publish(OutboxMessageFailed{.chatId = failed.chatId, .localId = failed.localId});
  }
}

QCoro::Task<> MessageOutbox::process(std::shared_ptr<OutboxMessage> message, qint64 userId) {
  auto store = deps_.store;
  if (hasUploadStage(message->kind) && !message->uploadedMediaIds) {
    auto uploader = deps_.uploader();
    UploadStageResult stage = co_await upload(*message, uploader);
    QList<qint64> kept;
    for (qint64 id : stage.ids) {
      if (id > 0) kept.append(id);
    }
    if (kept.isEmpty()) throw MediaSendAborted(QStringLiteral("the uploads gave no media upload id"));
    message->uploadedMediaIds = kept;
    message->uploadedBody = stage.body;
    message->uploadedAttachmentsMeta = stage.attachmentsMeta;
    co_await store->save(*message, userId);  // the checkpoint: a later attempt sends without uploading
  }
  const OutboxMessage toSend = *message;
  QCoro::Task<ChatMessage> sending = deps_.send(toSend, userId);
  ChatMessage sent = co_await std::move(sending);
  co_await store->remove(userId, toSend.localId);
  bump();
  publish(OutboxMessageSent{.chatId = toSend.chatId, .localId = toSend.localId, .message = std::move(sent)});
}

QStringList MessageOutbox::newKeys(const QString& localId, int count) {
  QStringList keys;
  for (int i = 0; i < count; ++i) keys.append(QUuid::createUuid().toString(QUuid::WithoutBraces));
  deps_.keys->registerKeys(localId, keys);
  return keys;
}

QCoro::Task<PreparedVideo> MessageOutbox::prepareVideo(QString localId, QString path,
                                                       qint64 storedDurationMs) {
  auto compressing = deps_.compressing;
  auto video = deps_.video;
  compressing->setState(localId);
  std::exception_ptr failure;
  PreparedVideo prepared;
  try {
    prepared = co_await video->prepare(path);
  } catch (...) {
    failure = std::current_exception();
  }
  compressing->end(localId);
  if (failure) std::rethrow_exception(failure);
  if (prepared.durationMs < 1) prepared.durationMs = storedDurationMs;
  co_return prepared;
}

QCoro::Task<std::optional<qint64>> MessageOutbox::uploadPoster(std::shared_ptr<ChatMediaUploader> uploader,
                                                               std::optional<QString> posterPath,
                                                               std::optional<qint64> workspaceId,
                                                               bool inAlbum) {
  if (!posterPath || posterPath->isEmpty()) co_return std::nullopt;
  std::exception_ptr failure;
  std::optional<qint64> id;
  try {
    QByteArray bytes = readFile(*posterPath);
    id = co_await uploader->uploadVideoPoster(std::move(bytes), workspaceId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    vlog(inAlbum ? QStringLiteral("album poster FAILED (sending without)")
                 : QStringLiteral("outbox poster FAILED (sending without)"),
         describeError(failure));
    co_return std::nullopt;
  }
  if (id && *id <= 0) co_return std::nullopt;
  co_return id;
}

QCoro::Task<MessageOutbox::UploadStageResult> MessageOutbox::upload(
    OutboxMessage message, std::shared_ptr<ChatMediaUploader> uploader) {
  // The chat's own workspace, which need not be the active one (a chat opened under the "All" scope).
  const std::optional<qint64> workspaceId =
      deps_.chatWorkspace ? deps_.chatWorkspace(message.chatId) : std::nullopt;
  UploadStageResult result;
  switch (message.kind) {
    case OutboxSendKind::image: {
      QList<PendingImage> images;
      for (const OutboxAttachment& a : message.attachments)
        images.append(PendingImage{.bytes = readFile(a.path), .path = a.path});
      const QStringList keys = newKeys(message.localId, int(images.size()));
      const QList<UploadedImage> uploaded =
          co_await uploader->uploadImages(std::move(images), keys, workspaceId);
      for (const UploadedImage& image : uploaded) result.ids.append(image.mediaUploadId);
      co_return result;
    }
    case OutboxSendKind::file: {
      if (message.attachments.isEmpty()) throw Error(QStringLiteral("a file message without its file"));
      QByteArray bytes = readFile(message.attachments.first().path);
      const QString key = newKeys(message.localId, 1).first();
      const QString contentType = message.attachments.first().contentType;
      const qint64 id = co_await uploader->uploadFile(std::move(bytes), contentType, key, workspaceId);
      result.ids = {id};
      result.body = foundation::Json{{"fileName", message.fileName.toStdString()}};
      co_return result;
    }
    case OutboxSendKind::voice: {
      if (message.attachments.isEmpty()) throw Error(QStringLiteral("a voice message without its recording"));
      const QString key = newKeys(message.localId, 1).first();
      const QString path = message.attachments.first().path;
      const qint64 id = co_await uploader->uploadVoice(path, key, workspaceId);
      result.ids = {id};
      foundation::Json waveform = foundation::Json::array();
      for (int level : message.voiceWaveform) waveform.push_back(level);
      result.body = foundation::Json{{"durationMs", message.voiceDurationMs}, {"waveform", waveform}};
      co_return result;
    }
    case OutboxSendKind::video: {
      if (message.attachments.isEmpty()) throw Error(QStringLiteral("a video message without its video"));
      const PreparedVideo video =
          co_await prepareVideo(message.localId, message.attachments.first().path, message.videoDurationMs);
      const QString key = newKeys(message.localId, 1).first();
      const qint64 id = co_await uploader->uploadVideo(video.path, key, workspaceId);
      const std::optional<qint64> poster =
          co_await uploadPoster(uploader, message.posterPath, workspaceId, false);
      result.ids = {id};
      result.body = videoFacts(video, poster);
      foundation::Json meta = videoFacts(video, poster);
      meta["mediaUploadId"] = id;
      result.attachmentsMeta = QList<foundation::Json>{meta};
      co_return result;
    }
    case OutboxSendKind::album:
      co_return co_await uploadAlbum(std::move(message), std::move(uploader), workspaceId);
    case OutboxSendKind::text:
    case OutboxSendKind::poll:
      break;
  }
  co_return result;
}

QCoro::Task<MessageOutbox::UploadStageResult> MessageOutbox::uploadAlbum(
    OutboxMessage message, std::shared_ptr<ChatMediaUploader> uploader, std::optional<qint64> workspaceId) {
  const QList<OutboxAttachment>& items = message.attachments;
  const QStringList keys = newKeys(message.localId, int(items.size()));
  QList<qint64> ids(items.size(), 0);

  QList<PendingImage> images;
  QStringList imageKeys;
  QList<qsizetype> imagePositions;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items[i].isVideo) continue;
    images.append(PendingImage{.bytes = readFile(items[i].path), .path = items[i].path});
    imageKeys.append(keys[i]);
    imagePositions.append(i);
  }
  if (!images.isEmpty()) {
    const QList<UploadedImage> uploaded =
        co_await uploader->uploadImages(std::move(images), imageKeys, workspaceId);
    for (qsizetype j = 0; j < uploaded.size() && j < imagePositions.size(); ++j)
      ids[imagePositions[j]] = uploaded[j].mediaUploadId;
  }

  QList<foundation::Json> meta;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (!items[i].isVideo) continue;
    const PreparedVideo video = co_await prepareVideo(message.localId, items[i].path, items[i].durationMs);
    const qint64 id = co_await uploader->uploadVideo(video.path, keys[i], workspaceId);
    ids[i] = id;
    const std::optional<qint64> poster =
        co_await uploadPoster(uploader, items[i].posterPath, workspaceId, true);
    foundation::Json facts = videoFacts(video, poster);
    facts["mediaUploadId"] = id;
    meta.append(facts);
  }
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (ids[i] < 1) {
      throw Error(QStringLiteral("album element %1 (%2) got no upload id").arg(i).arg(items[i].kind));
    }
  }
  UploadStageResult result;
  result.ids = ids;
  if (!meta.isEmpty()) result.attachmentsMeta = meta;
  co_return result;
}

}  // namespace halvoren
