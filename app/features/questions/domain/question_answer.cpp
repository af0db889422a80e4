#include "app/features/questions/domain/question_answer.h"

#include "halvoren_api/model/questions_models.h"

namespace halvoren {

QuestionAnswer QuestionAnswer::fromResponse(const api::QuestionAnswerDto& reply) {
  QuestionAnswer out;
  out.id = reply.id;
  out.answerText = reply.answerText;
  out.createdAt = reply.createdAt.toLocal();
  out.ministerDisplayName = reply.ministerDisplayName;
  if (reply.attachments) {
    out.attachments.reserve(reply.attachments->size());
    for (const api::QuestionAttachmentResponse& a : *reply.attachments)
      out.attachments.append(QuestionAttachment::fromResponse(a));
  }
  return out;
}

QList<QuestionAttachment> QuestionAnswer::mediaAttachments() const {
  QList<QuestionAttachment> out;
  for (const QuestionAttachment& a : attachments) {
    if (a.isGridMedia() && !a.deleted) out.append(a);
  }
  return out;
}

QList<QuestionAttachment> QuestionAnswer::rowAttachments() const {
  QList<QuestionAttachment> out;
  for (const QuestionAttachment& a : attachments) {
    if (a.deleted || !a.isGridMedia()) out.append(a);
  }
  return out;
}

}  // namespace halvoren
