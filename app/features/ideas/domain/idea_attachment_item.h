// IdeaAttachmentItem: one picture or video of a submission or a board card. Every kind other than the idea
// video is shown as a picture; written back, the item is an idea video or an idea image.
//
//   IdeaAttachmentItem item = IdeaAttachmentItem::fromResponse(reply.attachments.first());
//   if (item.isVideo) showPlayBadge();
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

namespace api {
struct IdeaAttachment;
}  // namespace api

struct IdeaAttachmentItem {
  qint64 mediaUploadId = 0;
  QString url;
  bool isVideo = false;

  static IdeaAttachmentItem fromResponse(const api::IdeaAttachment& attachment);
  // The wire attachment: kind IDEA_VIDEO for a video, IDEA_IMAGE otherwise.
  api::IdeaAttachment toResponse() const;

  bool operator==(const IdeaAttachmentItem&) const = default;
};

}  // namespace halvoren
