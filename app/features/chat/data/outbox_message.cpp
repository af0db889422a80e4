#include "app/features/chat/data/outbox_message.h"

#include "app/features/chat/data/outbox_message_format_error.h"

#include <cmath>
#include <limits>

namespace halvoren {

namespace {

using foundation::Json;

[[noreturn]] void refuse(const QString& why) { throw OutboxMessageFormatError(why); }

QString keyName(const char* key) { return QString::fromLatin1(key); }

// The value under `key`; a null counts as absent.
const Json* valueAt(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// Any JSON number, truncated towards zero (and kept within 64 bits).
qint64 integerOf(const Json& value, const QString& what) {
  if (value.is_number_unsigned()) {
    const auto n = value.get<quint64>();
    return n > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(n);
  }
  if (value.is_number_integer()) return value.get<qint64>();
  if (value.is_number_float()) {
    const double d = std::trunc(value.get<double>());
    if (std::isnan(d)) refuse(what + QStringLiteral(" is not a number"));
    if (d >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18) return std::numeric_limits<qint64>::min();
    return qint64(d);
  }
  refuse(what + QStringLiteral(" is not a number"));
}

QString textOf(const Json& value, const QString& what) {
  if (!value.is_string()) refuse(what + QStringLiteral(" is not a text"));
  return foundation::jsonString(value);
}

const Json& required(const Json& object, const char* key) {
  const Json* value = valueAt(object, key);
  if (!value) refuse(keyName(key) + QStringLiteral(" is missing"));
  return *value;
}

std::optional<qint64> optionalInteger(const Json& object, const char* key) {
  const Json* value = valueAt(object, key);
  if (!value) return std::nullopt;
  return integerOf(*value, keyName(key));
}

std::optional<QString> optionalText(const Json& object, const char* key) {
  const Json* value = valueAt(object, key);
  if (!value) return std::nullopt;
  return textOf(*value, keyName(key));
}

bool flag(const Json& object, const char* key) {
  const Json* value = valueAt(object, key);
  if (!value) return false;
  if (!value->is_boolean()) refuse(keyName(key) + QStringLiteral(" is not a flag"));
  return value->get<bool>();
}

const Json* optionalArray(const Json& object, const char* key) {
  const Json* value = valueAt(object, key);
  if (value && !value->is_array()) refuse(keyName(key) + QStringLiteral(" is not a list"));
  return value;
}

int clampToInt(qint64 n) {
  return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Json integerArray(const QList<qint64>& values) {
  Json array = Json::array();
  for (qint64 v : values) array.push_back(v);
  return array;
}

constexpr std::pair<OutboxSendKind, const char16_t*> kKinds[] = {
    {OutboxSendKind::text, u"text"},   {OutboxSendKind::image, u"image"}, {OutboxSendKind::video, u"video"},
    {OutboxSendKind::voice, u"voice"}, {OutboxSendKind::file, u"file"},   {OutboxSendKind::poll, u"poll"},
    {OutboxSendKind::album, u"album"},
};

}  // namespace

QString toWire(OutboxSendKind kind) {
  for (const auto& [k, name] : kKinds) {
    if (k == kind) return QString::fromUtf16(name);
  }
  return {};
}

std::optional<OutboxSendKind> outboxSendKindFromWire(const QString& text) {
  for (const auto& [k, name] : kKinds) {
    if (text == QStringView(name)) return k;
  }
  return std::nullopt;
}

QString toWire(OutboxStatus status) {
  return status == OutboxStatus::failed ? QStringLiteral("failed") : QStringLiteral("pending");
}

std::optional<OutboxStatus> outboxStatusFromWire(const QString& text) {
  if (text == u"pending") return OutboxStatus::pending;
  if (text == u"failed") return OutboxStatus::failed;
  return std::nullopt;
}

Json OutboxAttachment::toJson() const {
  Json json = Json::object();
  json["kind"] = foundation::toJson(kind);
  json["path"] = foundation::toJson(path);
  json["contentType"] = foundation::toJson(contentType);
  if (isVideo) json["isVideo"] = true;
  if (width) json["width"] = *width;
  if (height) json["height"] = *height;
  if (durationMs != 0) json["durationMs"] = durationMs;
  if (posterPath) json["posterPath"] = foundation::toJson(*posterPath);
  return json;
}

OutboxAttachment OutboxAttachment::fromJson(const Json& json) {
  if (!json.is_object()) refuse(QStringLiteral("an attachment is not an object"));
  OutboxAttachment a;
  a.kind = textOf(required(json, "kind"), QStringLiteral("kind"));
  a.path = textOf(required(json, "path"), QStringLiteral("path"));
  a.contentType = textOf(required(json, "contentType"), QStringLiteral("contentType"));
  a.isVideo =
      valueAt(json, "isVideo") ? flag(json, "isVideo") : a.kind == QStringView(chat_media_kind::video);
  a.width = optionalInteger(json, "width");
  a.height = optionalInteger(json, "height");
  a.durationMs = optionalInteger(json, "durationMs").value_or(0);
  a.posterPath = optionalText(json, "posterPath");
  return a;
}

Json OutboxMessage::toJson() const {
  Json json = Json::object();
  json["v"] = 1;
  json["localId"] = foundation::toJson(localId);
  json["chatId"] = chatId;
  json["kind"] = foundation::toJson(toWire(kind));
  json["createdAtMs"] = createdAtMs;
  json["status"] = foundation::toJson(toWire(status));
  json["text"] = foundation::toJson(text);
  if (replyToMessageId) json["replyToMessageId"] = *replyToMessageId;
  if (replySenderId) json["replySenderId"] = *replySenderId;
  if (replyType) json["replyType"] = foundation::toJson(*replyType);
  if (replyPreview) json["replyPreview"] = foundation::toJson(*replyPreview);
  if (!attachments.isEmpty()) {
    Json list = Json::array();
    for (const OutboxAttachment& a : attachments) list.push_back(a.toJson());
    json["attachments"] = std::move(list);
  }
  if (posterPath) json["posterPath"] = foundation::toJson(*posterPath);
  if (videoDurationMs != 0) json["videoDurationMs"] = videoDurationMs;
  if (videoWidth != 0) json["videoWidth"] = videoWidth;
  if (videoHeight != 0) json["videoHeight"] = videoHeight;
  if (voiceDurationMs != 0) json["voiceDurationMs"] = voiceDurationMs;
  if (!voiceWaveform.isEmpty()) {
    Json list = Json::array();
    for (int level : voiceWaveform) list.push_back(level);
    json["voiceWaveform"] = std::move(list);
  }
  if (!fileName.isEmpty()) json["fileName"] = foundation::toJson(fileName);
  if (fileSizeBytes != 0) json["fileSizeBytes"] = fileSizeBytes;
  if (!pollOptions.isEmpty()) {
    Json list = Json::array();
    for (const QString& option : pollOptions) list.push_back(foundation::toJson(option));
    json["pollOptions"] = std::move(list);
  }
  if (pollMultiChoice) json["pollMultiChoice"] = true;
  if (pollAnonymous) json["pollAnonymous"] = true;
  if (uploadedMediaIds) json["uploadedMediaIds"] = integerArray(*uploadedMediaIds);
  if (uploadedBody) json["uploadedBody"] = *uploadedBody;
  if (uploadedAttachmentsMeta) {
    Json list = Json::array();
    for (const Json& meta : *uploadedAttachmentsMeta) list.push_back(meta);
    json["uploadedAttachmentsMeta"] = std::move(list);
  }
  return json;
}

OutboxMessage OutboxMessage::fromJson(const Json& json) {
  if (!json.is_object()) refuse(QStringLiteral("the outgoing message is not an object"));
  OutboxMessage m;
  m.localId = textOf(required(json, "localId"), QStringLiteral("localId"));
  m.chatId = integerOf(required(json, "chatId"), QStringLiteral("chatId"));
  const QString kind = textOf(required(json, "kind"), QStringLiteral("kind"));
  const auto knownKind = outboxSendKindFromWire(kind);
  if (!knownKind) refuse(QStringLiteral("unknown kind ") + kind);
  m.kind = *knownKind;
  m.createdAtMs = integerOf(required(json, "createdAtMs"), QStringLiteral("createdAtMs"));
  if (const auto status = optionalText(json, "status")) {
    const auto known = outboxStatusFromWire(*status);
    if (!known) refuse(QStringLiteral("unknown status ") + *status);
    m.status = *known;
  }
  m.text = optionalText(json, "text").value_or(QString());
  m.replyToMessageId = optionalInteger(json, "replyToMessageId");
  m.replySenderId = optionalInteger(json, "replySenderId");
  m.replyType = optionalText(json, "replyType");
  m.replyPreview = optionalText(json, "replyPreview");
  if (const Json* list = optionalArray(json, "attachments")) {
    for (const Json& element : *list) m.attachments.append(OutboxAttachment::fromJson(element));
  }
  m.posterPath = optionalText(json, "posterPath");
  m.videoDurationMs = optionalInteger(json, "videoDurationMs").value_or(0);
  m.videoWidth = optionalInteger(json, "videoWidth").value_or(0);
  m.videoHeight = optionalInteger(json, "videoHeight").value_or(0);
  m.voiceDurationMs = optionalInteger(json, "voiceDurationMs").value_or(0);
  if (const Json* list = optionalArray(json, "voiceWaveform")) {
    for (const Json& element : *list) {
      m.voiceWaveform.append(clampToInt(integerOf(element, QStringLiteral("a waveform sample"))));
    }
  }
  m.fileName = optionalText(json, "fileName").value_or(QString());
  m.fileSizeBytes = optionalInteger(json, "fileSizeBytes").value_or(0);
  if (const Json* list = optionalArray(json, "pollOptions")) {
    for (const Json& element : *list) m.pollOptions.append(textOf(element, QStringLiteral("a poll option")));
  }
  m.pollMultiChoice = flag(json, "pollMultiChoice");
  m.pollAnonymous = flag(json, "pollAnonymous");
  if (const Json* list = optionalArray(json, "uploadedMediaIds")) {
    QList<qint64> ids;
    for (const Json& element : *list) ids.append(integerOf(element, QStringLiteral("an uploaded media id")));
    m.uploadedMediaIds = std::move(ids);
  }
  if (const Json* body = valueAt(json, "uploadedBody")) {
    if (!body->is_object()) refuse(QStringLiteral("uploadedBody is not an object"));
    m.uploadedBody = *body;
  }
  if (const Json* list = optionalArray(json, "uploadedAttachmentsMeta")) {
    QList<Json> metas;
    for (const Json& element : *list) {
      if (!element.is_object()) refuse(QStringLiteral("an uploaded attachment's facts are not an object"));
      metas.append(element);
    }
    m.uploadedAttachmentsMeta = std::move(metas);
  }
  return m;
}

QString OutboxMessage::toPayload() const { return QString::fromUtf8(foundation::dumpJson(toJson())); }

OutboxMessage OutboxMessage::fromPayload(const QString& payload) {
  Json json;
  try {
    json = foundation::parseJson(payload.toUtf8());
  } catch (const foundation::JsonParseError& e) {
    refuse(QStringLiteral("the outgoing message is not JSON: ") + e.message());
  }
  return fromJson(json);
}

ChatMessage OutboxMessage::toChatMessage(std::optional<qint64> currentUserId) const {
  ChatMessage message;
  message.localId = localId;
  message.chatId = chatId;
  message.senderId = currentUserId;
  message.sentAt = foundation::DateTime::fromMillisecondsSinceEpoch(createdAtMs);
  message.isMine = true;
  message.status =
      status == OutboxStatus::failed ? MessageDeliveryStatus::failed : MessageDeliveryStatus::sending;

  const auto local = [](const QString& kind, const QString& path) {
    ChatAttachment a;
    a.kind = kind;
    a.localPath = path;
    return a;
  };
  switch (kind) {
    case OutboxSendKind::text:
      message.content = TextContent{text};
      break;
    case OutboxSendKind::image:
      message.content = ImageContent{text};
      for (const OutboxAttachment& a : attachments) message.attachments.append(local(a.kind, a.path));
      break;
    case OutboxSendKind::video:
      message.content = VideoContent{text, videoDurationMs, videoWidth, videoHeight};
      if (posterPath && !posterPath->isEmpty()) {
        message.attachments.append(local(QString::fromUtf16(chat_media_kind::videoPoster), *posterPath));
      }
      break;
    case OutboxSendKind::voice:
      message.content = VoiceContent{voiceDurationMs, voiceWaveform};
      break;
    case OutboxSendKind::file:
      message.content = FileContent{fileName, fileSizeBytes,
                                    attachments.isEmpty() ? QStringLiteral("application/octet-stream")
                                                          : attachments.first().contentType,
                                    text};
      break;
    case OutboxSendKind::poll: {
      PollContent poll;
      poll.question = text;
      for (qsizetype i = 0; i < pollOptions.size(); ++i) {
        poll.options.append(PollOption{.optionId = -(i + 1), .text = pollOptions[i]});
      }
      poll.multiChoice = pollMultiChoice;
      poll.anonymous = pollAnonymous;
      message.content = std::move(poll);
      break;
    }
    case OutboxSendKind::album:
      message.content = AlbumContent{text};
      for (const OutboxAttachment& a : attachments) {
        ChatAttachment item = local(a.kind, a.path);
        item.localPosterPath = a.posterPath;
        item.width = a.width;
        item.height = a.height;
        if (a.durationMs != 0) item.durationMs = a.durationMs;
        message.attachments.append(item);
      }
      break;
  }
  if (replyToMessageId && replyType) {
    message.replyTo = ReplyInfo{.messageId = *replyToMessageId,
                                .senderId = replySenderId,
                                .senderName = std::nullopt,
                                .type = *replyType,
                                .preview = replyPreview,
                                .sentAt = std::nullopt};
  }
  return message;
}

}  // namespace halvoren
