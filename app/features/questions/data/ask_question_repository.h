// AskQuestionRepository: asking the ministers of a church a question (through the workspace client), the
// user's questions page by page and one by one, and answering a question from a chat (through the questions
// client). Every failure of the HTTP client reaches the caller as an AskQuestionException
// (mapAskQuestionHttpFailure); other errors pass unchanged; a reply without data fails with reason `unknown`
// and "Empty response from <operation>".
//
//   std::shared_ptr<AskQuestionRepository> repo = ref.watch(askQuestionRepositoryProvider);
//   std::optional<api::AskQuestionResponse> asked =
//       co_await repo->submitQuestion({}, u"When is the service?"_s, slug, {});
//   MyQuestionsPage page = co_await repo->fetchMyQuestions();
//   std::optional<api::AnswerQuestionResponse> done = co_await repo->answerQuestion({}, u"At ten."_s, id);
//
// An empty consent list, answer text or upload id list leaves its key out of the request. A question or an
// answer carries an Idempotency-Key that stays the same while the same text goes to the same church or
// question again after no reply came; one the server stored but whose reply could not be read gives none,
// a success all the same. Keeps only those open attempts. UI thread only.
#pragma once

#include "app/core/api/idempotency_attempts.h"
#include "app/features/membership/domain/join_document.h"
#include "app/features/questions/domain/my_question.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::api {
class ShowcaseQuestionApi;
class WorkspaceCoreApi;
struct AnswerQuestionResponse;
struct AskQuestionResponse;
}  // namespace halvoren::api

namespace halvoren {

class AskQuestionRepository {
 public:
  AskQuestionRepository(std::shared_ptr<api::WorkspaceCoreApi> workspaces,
                        std::shared_ptr<api::ShowcaseQuestionApi> questions);

  // Pages of 20; a reply without a body gives an empty last page.
  QCoro::Task<MyQuestionsPage> fetchMyQuestions(std::optional<QString> cursor = std::nullopt);
  QCoro::Task<MyQuestion> fetchMyQuestion(qint64 questionId);
  // Consents are sent in the given order (ConsentChoice: kind, version, hash); the message as passed.
  QCoro::Task<std::optional<api::AskQuestionResponse>> submitQuestion(QList<ConsentChoice> consents,
                                                                      QString message, QString workspaceSlug,
                                                                      std::optional<qint64> topicId);
  QCoro::Task<std::optional<api::AnswerQuestionResponse>> answerQuestion(QList<qint64> mediaUploadIds,
                                                                         QString answerText,
                                                                         qint64 questionId);

 private:
  std::shared_ptr<api::WorkspaceCoreApi> workspaces_;
  std::shared_ptr<api::ShowcaseQuestionApi> questions_;
  std::shared_ptr<IdempotencyAttempts> attempts_ = std::make_shared<IdempotencyAttempts>();
};

// Over the shared HTTP client, rebuilt when it changes; kept for the container's life.
extern const foundation::Provider<std::shared_ptr<AskQuestionRepository>> askQuestionRepositoryProvider;

}  // namespace halvoren
