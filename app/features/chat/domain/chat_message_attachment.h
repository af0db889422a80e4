// ChatAttachment: one media file of a chat message (picture, video, its poster, voice note, file or the
// picture of a link preview), with its server URLs, or the local file of media still being sent.
//
//   const auto attachment = ChatAttachment::fromResponse(wire);
//   if (attachment.hasPreview()) proxy.imagePreview(attachment);   // ".../thumb-1280"
//   const auto gone = attachment.asDeleted();                     // the server removed the media
//
// The variant getters name the last path segment of a media URL (ChatMediaProxy builds the URL).
// A plain value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct MessageAttachmentResponse;
}

// The media kinds of the upload protocol, and the picture of a link preview (never uploaded by the client).
namespace chat_media_kind {
inline constexpr char16_t image[] = u"CHAT_IMAGE";
inline constexpr char16_t video[] = u"CHAT_VIDEO";
inline constexpr char16_t videoPoster[] = u"CHAT_VIDEO_POSTER";
inline constexpr char16_t voice[] = u"CHAT_VOICE";
inline constexpr char16_t file[] = u"CHAT_FILE";
inline constexpr char16_t linkPreview[] = u"CHAT_LINK_PREVIEW";
}  // namespace chat_media_kind

struct ChatAttachment {
  std::optional<qint64> mediaUploadId;  // absent for local media not uploaded yet
  QString kind;
  QString originalUrl;  // empty for local media
  // Thumbnails 96, 240, 512, 640, 1280 and 2560 pixels wide; a thumbnail counts only when not empty.
  std::optional<QString> small;
  std::optional<QString> medium;
  std::optional<QString> large;
  std::optional<QString> tile;
  std::optional<QString> xlarge;
  std::optional<QString> xxlarge;
  std::optional<QString> localPath;
  std::optional<QString> localPosterPath;
  bool deleted = false;
  std::optional<qint64> sizeBytes;
  std::optional<qint64> width;
  std::optional<qint64> height;
  std::optional<qint64> durationMs;
  std::optional<qint64> posterMediaUploadId;

  static ChatAttachment fromResponse(const api::MessageAttachmentResponse& attachment);

  // This attachment marked as removed by the server; URLs and sizes stay.
  ChatAttachment asDeleted() const;

  bool isVideo() const { return kind == chat_media_kind::video; }
  bool hasThumbnail() const;
  bool hasPreview() const;
  bool hasLarge() const;

  QString gridVariant() const;
  QString tileVariant() const;
  QString previewVariant() const;
  QString largeVariant() const;
  QString posterVariant() const;
  QString linkVariant() const;

  bool operator==(const ChatAttachment&) const = default;
};

}  // namespace halvoren
