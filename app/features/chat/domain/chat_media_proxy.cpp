#include "app/features/chat/domain/chat_media_proxy.h"

#include "app/features/chat/domain/chat_message.h"

namespace halvoren {

std::optional<QString> ChatMediaProxy::url(const std::optional<qint64>& mediaUploadId,
                                           const QString& variant) const {
  if (!mediaUploadId) return std::nullopt;
  return baseUrl_ + QStringLiteral("/api/v1/media/chat/") + QString::number(*mediaUploadId) + u'/' + variant;
}

std::optional<QString> ChatMediaProxy::imageGrid(const ChatAttachment& a) const {
  return url(a.mediaUploadId, a.gridVariant());
}

std::optional<QString> ChatMediaProxy::imageTile(const ChatAttachment& a) const {
  return url(a.mediaUploadId, a.tileVariant());
}

std::optional<QString> ChatMediaProxy::imagePreview(const ChatAttachment& a) const {
  return url(a.mediaUploadId, a.previewVariant());
}

std::optional<QString> ChatMediaProxy::imageLarge(const ChatAttachment& a) const {
  return url(a.mediaUploadId, a.largeVariant());
}

std::optional<QString> ChatMediaProxy::original(const ChatAttachment& a) const {
  return url(a.mediaUploadId, QStringLiteral("original"));
}

std::optional<QString> ChatMediaProxy::linkPreview(const ChatMessage& message) const {
  const auto a = message.linkPreviewAttachment();
  return a ? url(a->mediaUploadId, a->linkVariant()) : std::nullopt;
}

std::optional<QString> ChatMediaProxy::videoPoster(const ChatMessage& message) const {
  const auto a = message.videoPosterAttachment();
  return a ? url(a->mediaUploadId, a->posterVariant()) : std::nullopt;
}

std::optional<QString> ChatMediaProxy::blobOriginal(const ChatMessage& message) const {
  const auto a = message.primaryBlobAttachment();
  return a ? original(*a) : std::nullopt;
}

}  // namespace halvoren
