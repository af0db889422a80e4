// OutboxMessage: an outgoing chat message as the outbox keeps it from the moment the user sends until the
// server has it: what was asked (kind, chat, text, reply, local file copies, media facts, poll) and, once
// the upload stage has finished, its checkpoint (the media upload ids and the send request's extra fields),
// so that a retry sends without uploading again. OutboxAttachment is one local file of it.
//
//   OutboxMessage m{.localId = QUuid::createUuid().toString(QUuid::WithoutBraces), .chatId = 42,
//                   .kind = OutboxSendKind::text, .createdAtMs = nowMs, .text = u"hi"_s};
//   QString payload = m.toPayload();                   // the outbox row's payload column
//   OutboxMessage back = OutboxMessage::fromPayload(payload);   // throws OutboxMessageFormatError
//   ChatMessage bubble = m.toChatMessage(currentUserId);        // what the chat shows while it waits
//
// The JSON form is versioned ("v": 1) and leaves out what is empty, zero or false; readers accept any "v".
// Plain values; any thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"
#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class OutboxSendKind { text, image, video, voice, file, poll, album };
enum class OutboxStatus { pending, failed };  // a sent message's row is deleted: there is no "sent"

QString toWire(OutboxSendKind kind);
std::optional<OutboxSendKind> outboxSendKindFromWire(const QString& text);
QString toWire(OutboxStatus status);
std::optional<OutboxStatus> outboxStatusFromWire(const QString& text);

struct OutboxAttachment {
  QString kind;  // "CHAT_IMAGE", "CHAT_VIDEO", "CHAT_VOICE" or "CHAT_FILE"
  QString path;  // the copy in the outbox file store
  QString contentType;
  bool isVideo = false;  // read only for album items; written only when true
  std::optional<qint64> width;
  std::optional<qint64> height;
  qint64 durationMs = 0;
  std::optional<QString> posterPath;

  foundation::Json toJson() const;
  // Without "isVideo" an item is a video exactly when its kind is "CHAT_VIDEO".
  static OutboxAttachment fromJson(const foundation::Json& json);
  bool operator==(const OutboxAttachment&) const = default;
};

struct OutboxMessage {
  QString localId;  // UUID v4: row key, file folder name, bubble key and idempotency key of the send
  qint64 chatId = 0;
  OutboxSendKind kind = OutboxSendKind::text;
  qint64 createdAtMs = 0;
  OutboxStatus status = OutboxStatus::pending;
  QString text;                            // the text, a caption or a poll's question; empty for voice
  std::optional<qint64> replyToMessageId;  // for media kinds: the thread root of the view that sent them
  std::optional<qint64> replySenderId;     // the reply fields below: text kind only
  std::optional<QString> replyType;
  std::optional<QString> replyPreview;
  QList<OutboxAttachment> attachments;
  std::optional<QString> posterPath;
  qint64 videoDurationMs = 0;
  qint64 videoWidth = 0;
  qint64 videoHeight = 0;
  qint64 voiceDurationMs = 0;
  QList<int> voiceWaveform;
  QString fileName;
  qint64 fileSizeBytes = 0;
  QStringList pollOptions;
  bool pollMultiChoice = false;
  bool pollAnonymous = false;
  // The upload checkpoint: set together, once, when the upload stage has finished.
  std::optional<QList<qint64>> uploadedMediaIds;
  std::optional<foundation::Json> uploadedBody;                    // an object
  std::optional<QList<foundation::Json>> uploadedAttachmentsMeta;  // objects

  foundation::Json toJson() const;
  // Throws OutboxMessageFormatError for a missing or mistyped required key, an unknown kind or status, or a
  // list element of the wrong type.
  static OutboxMessage fromJson(const foundation::Json& json);
  QString toPayload() const;
  // Also throws OutboxMessageFormatError for text that is not a JSON object.
  static OutboxMessage fromPayload(const QString& payload);

  // The bubble of the queued message: sending, or failed with a retry action.
  ChatMessage toChatMessage(std::optional<qint64> currentUserId) const;

  bool operator==(const OutboxMessage&) const = default;
};

}  // namespace halvoren
