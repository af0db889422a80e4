#include "app/features/ideas/domain/idea.h"

#include "halvoren_api/model/ideas_models.h"

namespace halvoren {

Idea Idea::fromResponse(const api::IdeaResponse& reply) {
  Idea out;
  out.id = reply.id;
  out.type = ideaTypeFromRaw(reply.type);
  out.rawType = reply.type;
  out.title = reply.title;
  out.description = reply.description;
  out.status = reply.status;
  out.githubIssueUrl = reply.githubIssueUrl;
  out.publicItemId = reply.publicItemId;
  out.attachments.reserve(reply.attachments.size());
  for (const api::IdeaAttachment& a : reply.attachments)
    out.attachments.append(IdeaAttachmentItem::fromResponse(a));
  out.createdAt = reply.createdAt;
  return out;
}

api::IdeaResponse Idea::toResponse() const {
  api::IdeaResponse out;
  out.id = id;
  out.type = rawType;
  out.title = title;
  out.description = description;
  out.status = status;
  out.githubIssueUrl = githubIssueUrl;
  out.publicItemId = publicItemId;
  out.attachments.reserve(attachments.size());
  for (const IdeaAttachmentItem& a : attachments) out.attachments.append(a.toResponse());
  out.createdAt = createdAt;
  return out;
}

}  // namespace halvoren
