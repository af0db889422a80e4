#include "app/features/chat/application/conversation/chat_content_rows.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatMediaItem contentRowBase(const ChatMessage& message, qint64 messageId, const ChatAttachment& attachment,
                             const QString& messageType, const QString& contentType) {
  ChatMediaItem row;
  row.mediaUploadId = *attachment.mediaUploadId;
  row.messageId = messageId;
  row.sentAt = message.sentAt;
  row.senderId = message.senderId;
  row.senderName = message.senderName;
  row.messageType = messageType;
  row.contentType = contentType;
  row.sizeBytes = attachment.sizeBytes.value_or(0);
  return row;
}

// A picture row carries a grid thumbnail marker when the server made any thumbnail, so the tab asks for it.
ChatMediaItem pictureRow(const ChatMessage& message, qint64 messageId, const ChatAttachment& attachment,
                         const QString& messageType, const QString& contentType) {
  ChatMediaItem row = contentRowBase(message, messageId, attachment, messageType, contentType);
  row.durationMs = attachment.durationMs;
  row.width = attachment.width;
  row.height = attachment.height;
  if (attachment.hasThumbnail()) row.thumbnails.insert(u"240"_s, QString());
  return row;
}

std::optional<QString> presentText(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

QList<ChatMediaItem> chatMediaRowsOf(const ChatMessage& message, qint64 messageId) {
  QList<ChatMediaItem> rows;
  if (std::holds_alternative<AlbumContent>(message.content)) {
    for (const ChatAttachment& a : message.albumItems()) {
      if (!a.mediaUploadId) continue;
      ChatMediaItem row =
          pictureRow(message, messageId, a, u"ALBUM"_s, a.isVideo() ? u"video/mp4"_s : u"image/jpeg"_s);
      if (a.isVideo()) {
        const auto poster = message.posterFor(a.mediaUploadId);
        row.posterMediaUploadId = poster ? poster->mediaUploadId : std::nullopt;
      }
      rows.append(std::move(row));
    }
    return rows;
  }
  for (const ChatAttachment& a : message.imageAttachments()) {
    if (a.mediaUploadId) rows.append(pictureRow(message, messageId, a, u"IMAGE"_s, u"image/jpeg"_s));
  }
  const std::optional<ChatAttachment> blob = message.primaryBlobAttachment();
  if (!blob || !blob->mediaUploadId) return rows;
  if (const auto* video = std::get_if<VideoContent>(&message.content)) {
    ChatMediaItem row = contentRowBase(message, messageId, *blob, u"VIDEO"_s, u"video/mp4"_s);
    row.durationMs = video->durationMs;
    row.width = video->width;
    row.height = video->height;
    const auto poster = message.posterFor(blob->mediaUploadId);
    row.posterMediaUploadId = poster ? poster->mediaUploadId : std::nullopt;
    rows.append(std::move(row));
  } else if (const auto* file = std::get_if<FileContent>(&message.content)) {
    ChatMediaItem row = contentRowBase(message, messageId, *blob, u"FILE"_s, file->mimeType);
    if (file->sizeBytes > 0) row.sizeBytes = file->sizeBytes;
    row.fileName = file->fileName;
    rows.append(std::move(row));
  } else if (const auto* voice = std::get_if<VoiceContent>(&message.content)) {
    ChatMediaItem row = contentRowBase(message, messageId, *blob, u"VOICE"_s, u"audio/mp4"_s);
    row.durationMs = voice->durationMs;
    rows.append(std::move(row));
  }
  return rows;
}

std::optional<ChatLinkItem> chatLinkItemOf(const ChatMessage& message) {
  const auto* link = std::get_if<LinkContent>(&message.content);
  if (!link || !message.id) return std::nullopt;
  ChatLinkItem item;
  item.messageId = *message.id;
  item.sentAt = message.sentAt;
  item.senderId = message.senderId;
  item.senderName = message.senderName;
  item.messageType = u"LINK"_s;
  item.url = presentText(link->url);
  item.title = presentText(link->title);
  item.description = presentText(link->description);
  item.siteName = presentText(link->siteName);
  item.previewMediaUploadId = message.linkPreviewImageMediaUploadId();
  item.text = link->text;
  return item;
}

}  // namespace halvoren
