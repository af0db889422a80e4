#include "app/features/chat/data/chat_media_item.h"

#include "app/core/utils/storage_file_extension.h"
#include "halvoren_api/model/chat_content_models.h"

#include <QtCore/QHash>

namespace halvoren {

QString toWire(ChatMediaScope scope) {
  switch (scope) {
    case ChatMediaScope::media:
      return QStringLiteral("media");
    case ChatMediaScope::files:
      return QStringLiteral("files");
    case ChatMediaScope::voice:
      return QStringLiteral("voice");
  }
  return {};
}

QString toString(ChatMediaScope scope) { return QStringLiteral("ChatMediaScope.") + toWire(scope); }

bool chatMediaScopeAccepts(ChatMediaScope scope, const QString& messageType) {
  switch (scope) {
    case ChatMediaScope::media:
      return messageType == u"IMAGE" || messageType == u"VIDEO" || messageType == u"ALBUM";
    case ChatMediaScope::files:
      return messageType == u"FILE";
    case ChatMediaScope::voice:
      return messageType == u"VOICE";
  }
  return false;
}

std::optional<QStringList> chatMediaScopeTypes(ChatMediaScope scope) {
  switch (scope) {
    case ChatMediaScope::media:
      return std::nullopt;
    case ChatMediaScope::files:
      return QStringList{QStringLiteral("FILE")};
    case ChatMediaScope::voice:
      return QStringList{QStringLiteral("VOICE")};
  }
  return std::nullopt;
}

ChatMediaItem ChatMediaItem::fromResponse(const api::ChatMediaItemResponse& response) {
  ChatMediaItem item{
      .mediaUploadId = response.mediaUploadId,
      .messageId = response.messageId,
      .sentAt = response.sentAt,
      .senderId = response.senderId,
      .senderName = response.senderName,
      .messageType = response.messageType,
      .contentType = response.contentType,
      .sizeBytes = response.sizeBytes,
      .fileName = response.fileName,
      .durationMs = response.durationMs,
      .width = response.width,
      .height = response.height,
      .posterMediaUploadId = response.posterMediaUploadId,
      .thumbnails = response.thumbnails,
  };
  return item;
}

api::ChatMediaItemResponse ChatMediaItem::toResponse() const {
  api::ChatMediaItemResponse response;
  response.mediaUploadId = mediaUploadId;
  response.messageId = messageId;
  response.sentAt = sentAt;
  response.senderId = senderId;
  response.senderName = senderName;
  response.messageType = messageType;
  response.contentType = contentType;
  response.sizeBytes = sizeBytes;
  response.fileName = fileName;
  response.durationMs = durationMs;
  response.width = width;
  response.height = height;
  response.posterMediaUploadId = posterMediaUploadId;
  response.thumbnails = thumbnails;
  return response;
}

foundation::Json ChatMediaItem::toJson() const { return toResponse().toJson(); }

ChatMediaItem ChatMediaItem::fromJson(const foundation::Json& json) {
  return fromResponse(api::ChatMediaItemResponse::fromJson(json));
}

bool ChatMediaItem::isVideo() const {
  if (isFile() || isVoice()) return false;
  const QString mime = contentType.toLower();
  if (mime.startsWith(u"video/")) return true;
  if (mime.startsWith(u"image/")) return false;
  return messageType == u"VIDEO";
}

QString ChatMediaItem::largeVariant() const {
  if (thumbnails.contains(QStringLiteral("2560"))) return QStringLiteral("thumb-2560");
  if (thumbnails.contains(QStringLiteral("1280"))) return QStringLiteral("thumb-1280");
  return QStringLiteral("original");
}

QString chatMediaFileDisplayName(const ChatMediaItem& item) {
  const QString named = item.fileName.value_or(QString()).trimmed();
  if (!named.isEmpty()) return named;
  QString name = QStringLiteral("file-") + QString::number(item.mediaUploadId);
  const QString extension = storageFileExtension(item.contentType);
  if (!extension.isEmpty()) name += QStringLiteral(".") + extension;
  return name;
}

QList<int> tabMediaOrdinals(const QList<ChatMediaItem>& items) {
  QHash<qint64, int> seen;
  QList<int> ordinals;
  ordinals.reserve(items.size());
  for (const ChatMediaItem& item : items) ordinals.append(seen[item.messageId]++);
  return ordinals;
}

}  // namespace halvoren
