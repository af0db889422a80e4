#include "app/features/questions/application/ask_question_draft.h"

#include "app/features/questions/application/question_providers.h"
#include "app/features/questions/data/ask_question_repository.h"

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<AskQuestionDraftData> AskQuestionDraft::takeFor(const QString& slug) {
  if (!state() || state()->slug != slug) return std::nullopt;
  std::optional<AskQuestionDraftData> taken = state();
  setState(std::nullopt);
  return taken;
}

const foundation::NotifierProvider<AskQuestionDraft> askQuestionDraftProvider =
    foundation::NotifierProvider<AskQuestionDraft>::keepAlive(u"askQuestionDraftProvider"_s);

AskQuestionSubmitController::AskQuestionSubmitController(foundation::Ref& ref)
    : StateNotifier(AskQuestionSendState::data(std::nullopt)),
      repository_(ref.watch(askQuestionRepositoryProvider)) {}

QCoro::Task<std::optional<api::AskQuestionResponse>> AskQuestionSubmitController::submit(
    QList<ConsentChoice> consents, QString message, QString slug, std::optional<qint64> topicId) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  setState(AskQuestionSendState::loading());
  std::optional<api::AskQuestionResponse> reply;
  std::exception_ptr failure;
  try {
    reply = co_await repository->submitQuestion(std::move(consents), std::move(message), std::move(slug),
                                                topicId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) setState(AskQuestionSendState::error(failure));
    std::rethrow_exception(failure);
  }
  if (alive) setState(AskQuestionSendState::data(reply));
  co_return reply;
}

const foundation::NotifierProvider<AskQuestionSubmitController> askQuestionSubmitControllerProvider =
    foundation::NotifierProvider<AskQuestionSubmitController>::autoDispose(
        u"askQuestionSubmitControllerProvider"_s);

}  // namespace halvoren
