#include "app/features/questions/domain/my_question.h"

#include "halvoren_api/model/questions_models.h"

namespace halvoren {

MyQuestion MyQuestion::fromResponse(const api::MyQuestionResponse& reply) {
  MyQuestion out;
  out.id = reply.id;
  out.questionText = reply.questionText;
  out.status = reply.status;
  out.createdAt = reply.createdAt.toLocal();
  out.workspaceName = reply.workspaceName;
  out.workspaceSlug = reply.workspaceSlug;
  if (reply.topicTitle) {
    const QString trimmed = reply.topicTitle->trimmed();
    if (!trimmed.isEmpty()) out.topicTitle = trimmed;
  }
  out.answers.reserve(reply.answers.size());
  for (const api::QuestionAnswerDto& answer : reply.answers)
    out.answers.append(QuestionAnswer::fromResponse(answer));
  return out;
}

}  // namespace halvoren
