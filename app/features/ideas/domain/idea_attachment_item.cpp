#include "app/features/ideas/domain/idea_attachment_item.h"

#include "halvoren_api/model/ideas_models.h"

namespace halvoren {

IdeaAttachmentItem IdeaAttachmentItem::fromResponse(const api::IdeaAttachment& attachment) {
  return {.mediaUploadId = attachment.mediaUploadId,
          .url = attachment.url,
          .isVideo = attachment.kind == api::MediaUploadKind::IDEA_VIDEO};
}

api::IdeaAttachment IdeaAttachmentItem::toResponse() const {
  api::IdeaAttachment out;
  out.mediaUploadId = mediaUploadId;
  out.kind = isVideo ? api::MediaUploadKind::IDEA_VIDEO : api::MediaUploadKind::IDEA_IMAGE;
  out.url = url;
  return out;
}

}  // namespace halvoren
