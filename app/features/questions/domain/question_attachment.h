// QuestionAttachment: one medium of a minister's answer. Pictures and videos form the answer's grid and
// gallery; any other kind, and every deleted medium, is shown as a row.
//
//   QuestionAttachment a = QuestionAttachment::fromResponse(reply);
//   if (a.isGridMedia() && !a.deleted) addTile(a.mediaUploadId, a.hasThumbnail);
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct QuestionAttachmentResponse;
}  // namespace api

struct QuestionAttachment {
  qint64 mediaUploadId = 0;
  // "CHAT_IMAGE", "CHAT_VIDEO" or another kind, as received.
  QString kind;
  std::optional<QString> contentType;
  // Bytes; 0 when the reply has none.
  qint64 size = 0;
  bool deleted = false;
  // The reply's thumbnails hold a small, medium, large or xlarge variant (tile and xxlarge do not count).
  bool hasThumbnail = false;

  static QuestionAttachment fromResponse(const api::QuestionAttachmentResponse& reply);

  bool isImage() const;
  // A picture or a video.
  bool isGridMedia() const;

  bool operator==(const QuestionAttachment&) const = default;
};

}  // namespace halvoren
