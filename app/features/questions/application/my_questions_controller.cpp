#include "app/features/questions/application/my_questions_controller.h"

#include "app/core/auth/current_user.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/features/questions/application/question_providers.h"
#include "app/features/questions/data/ask_question_repository.h"
#include "app/features/questions/domain/ask_question_exception.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

bool isQuestionAnswered(const foundation::Json& data) {
  if (!data.is_object()) return false;
  const auto found = data.find("event");
  return found != data.end() && found->is_string() && found->get<std::string>() == "question.answered";
}

bool isQuestionAnswered(const QByteArray& data) {
  try {
    return isQuestionAnswered(foundation::parseJson(data));
  } catch (...) {
    return false;
  }
}

MyQuestionsController::MyQuestionsController(foundation::Ref& ref, const QString& slug)
    : slug_(slug), repository_(ref.watch(askQuestionRepositoryProvider)) {}

QList<MyQuestion> MyQuestionsController::ofThisChurch(const QList<MyQuestion>& items) const {
  QList<MyQuestion> kept;
  for (const MyQuestion& q : items)
    if (q.workspaceSlug == slug_) kept.append(q);
  return kept;
}

QCoro::Task<MyQuestionsState> MyQuestionsController::firstPage() const {
  auto repository = repository_;
  const QString slug = slug_;
  std::optional<MyQuestionsPage> page;
  try {
    page = co_await repository->fetchMyQuestions(std::nullopt);
  } catch (const AskQuestionException& e) {
    if (e.reason() != AskQuestionErrorReason::unauthorized) throw;
  }
  MyQuestionsState state;
  if (!page) co_return state;
  for (const MyQuestion& q : page->items)
    if (q.workspaceSlug == slug) state.items.append(q);
  state.nextCursor = page->nextCursor;
  state.hasMore = page->hasMore;
  co_return state;
}

QCoro::Task<MyQuestionsState> MyQuestionsController::build() {
  auto alive = lifetimeToken();
  const foundation::Ref ref = this->ref();
  std::optional<qint64> userId;
  try {
    userId = co_await ref.future(currentUserIdProvider);
  } catch (...) {
    userId.reset();
  }
  if (!alive || !ref.mounted()) co_return MyQuestionsState{};
  if (!userId) co_return MyQuestionsState{};
  // This build's listener: it ends with the build, and a rebuild listens again.
  foundation::ProviderContainer* container = &ref.container();
  const QString slug = slug_;
  ref.own(ref.watch(userChannelPublicationsProvider)
              .listen([container, alive, slug](const foundation::CentrifugoPublication& publication) {
                if (!alive || !isQuestionAnswered(publication.json())) return;
                auto controller = container->read(myQuestionsControllerProvider(slug).notifier());
                foundation::spawn(controller->refresh(), u"[MyQuestions]"_s);
              }));
  co_return co_await firstPage();
}

QCoro::Task<> MyQuestionsController::refresh() {
  auto alive = lifetimeToken();
  std::optional<MyQuestionsState> fresh;
  std::exception_ptr failure;
  try {
    fresh = co_await firstPage();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (fresh) {
    setData(std::move(*fresh));
    co_return;
  }
  if (state().hasValue()) co_return;
  setError(failure);
}

QCoro::Task<> MyQuestionsController::loadMore() {
  const MyQuestionsState* current = state().valueOrNull();
  if (!current || !current->hasMore || current->loadingMore) co_return;
  MyQuestionsState loading = *current;
  loading.loadingMore = true;
  setData(loading);
  auto alive = lifetimeToken();
  auto repository = repository_;
  std::optional<MyQuestionsPage> page;
  try {
    page = co_await repository->fetchMyQuestions(loading.nextCursor);
  } catch (...) {
    page.reset();
  }
  if (!alive) co_return;
  MyQuestionsState next = state().valueOrNull() ? *state().valueOrNull() : loading;
  next.loadingMore = false;
  if (page) {
    next.items = loading.items + ofThisChurch(page->items);
    next.nextCursor = page->nextCursor;
    next.hasMore = page->hasMore;
  }
  setData(std::move(next));
}

const foundation::AsyncNotifierFamily<MyQuestionsController, QString> myQuestionsControllerProvider =
    foundation::AsyncNotifierFamily<MyQuestionsController, QString>::autoDispose(
        u"myQuestionsControllerProvider"_s);

}  // namespace halvoren
