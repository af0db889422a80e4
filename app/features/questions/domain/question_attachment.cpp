#include "app/features/questions/domain/question_attachment.h"

#include "halvoren_api/model/messages_models.h"
#include "halvoren_api/model/questions_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QuestionAttachment QuestionAttachment::fromResponse(const api::QuestionAttachmentResponse& reply) {
  QuestionAttachment out;
  out.mediaUploadId = reply.mediaUploadId;
  out.kind = reply.kind;
  out.contentType = reply.contentType;
  out.size = reply.size.value_or(0);
  out.deleted = reply.deleted;
  if (reply.urls && reply.urls->thumbnails) {
    const api::MessageAttachmentThumbnails& t = *reply.urls->thumbnails;
    out.hasThumbnail = t.small || t.medium || t.large || t.xlarge;
  }
  return out;
}

bool QuestionAttachment::isImage() const { return kind == u"CHAT_IMAGE"_s; }

bool QuestionAttachment::isGridMedia() const { return isImage() || kind == u"CHAT_VIDEO"_s; }

}  // namespace halvoren
