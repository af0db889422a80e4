#include "app/features/chat/domain/chat_message_attachment.h"

#include "halvoren_api/model/messages_models.h"

namespace halvoren {

namespace {

bool thumbnailPresent(const std::optional<QString>& url) { return url && !url->isEmpty(); }

const QString kVariantOriginal = QStringLiteral("original");
const QString kVariantThumb96 = QStringLiteral("thumb-96");
const QString kVariantThumb240 = QStringLiteral("thumb-240");
const QString kVariantThumb512 = QStringLiteral("thumb-512");
const QString kVariantThumb640 = QStringLiteral("thumb-640");
const QString kVariantThumb1280 = QStringLiteral("thumb-1280");
const QString kVariantThumb2560 = QStringLiteral("thumb-2560");

}  // namespace

ChatAttachment ChatAttachment::fromResponse(const api::MessageAttachmentResponse& wire) {
  ChatAttachment a;
  a.mediaUploadId = wire.mediaUploadId;
  a.kind = wire.kind;
  a.originalUrl = wire.urls.original;
  if (const auto& thumbnails = wire.urls.thumbnails) {
    a.small = thumbnails->small;
    a.medium = thumbnails->medium;
    a.large = thumbnails->large;
    a.tile = thumbnails->tile;
    a.xlarge = thumbnails->xlarge;
    a.xxlarge = thumbnails->xxlarge;
  }
  a.deleted = wire.deleted.value_or(false);
  a.sizeBytes = wire.sizeBytes;
  a.width = wire.width;
  a.height = wire.height;
  a.durationMs = wire.durationMs;
  a.posterMediaUploadId = wire.posterMediaUploadId;
  return a;
}

ChatAttachment ChatAttachment::asDeleted() const {
  ChatAttachment copy = *this;
  copy.deleted = true;
  return copy;
}

bool ChatAttachment::hasThumbnail() const {
  return thumbnailPresent(small) || thumbnailPresent(medium) || thumbnailPresent(large) ||
         thumbnailPresent(tile) || thumbnailPresent(xlarge) || thumbnailPresent(xxlarge);
}

bool ChatAttachment::hasPreview() const { return thumbnailPresent(xlarge); }

bool ChatAttachment::hasLarge() const { return thumbnailPresent(xxlarge) || thumbnailPresent(xlarge); }

QString ChatAttachment::gridVariant() const {
  if (thumbnailPresent(medium)) return kVariantThumb240;
  if (thumbnailPresent(small)) return kVariantThumb96;
  if (thumbnailPresent(large)) return kVariantThumb512;
  return kVariantOriginal;
}

QString ChatAttachment::tileVariant() const {
  if (thumbnailPresent(tile)) return kVariantThumb640;
  if (thumbnailPresent(xlarge)) return kVariantThumb1280;
  return gridVariant();
}

QString ChatAttachment::previewVariant() const {
  return thumbnailPresent(xlarge) ? kVariantThumb1280 : gridVariant();
}

QString ChatAttachment::largeVariant() const {
  if (thumbnailPresent(xxlarge)) return kVariantThumb2560;
  if (thumbnailPresent(xlarge)) return kVariantThumb1280;
  return kVariantOriginal;
}

QString ChatAttachment::posterVariant() const {
  if (thumbnailPresent(large)) return kVariantThumb512;
  if (thumbnailPresent(medium)) return kVariantThumb240;
  if (thumbnailPresent(small)) return kVariantThumb96;
  return kVariantOriginal;
}

QString ChatAttachment::linkVariant() const {
  return thumbnailPresent(small) ? kVariantThumb96 : kVariantOriginal;
}

}  // namespace halvoren
