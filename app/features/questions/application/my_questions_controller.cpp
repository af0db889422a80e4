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
  ++listGeneration_;
  std::optional<MyQuestionsState> fresh;
  std::exception_ptr failure;
  try {
    fresh = co_await firstPage();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  ++listGeneration_;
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
  loading.loadMoreFailed = false;
  setData(loading);
  auto alive = lifetimeToken();
  auto repository = repository_;
  const quint64 generation = listGeneration_;
  std::optional<QString> cursor = loading.nextCursor;
  QList<MyQuestion> added;
  bool hasMore = loading.hasMore;
  bool failed = false;
  bool dropped = false;
  while (true) {
    std::optional<MyQuestionsPage> page;
    try {
      page = co_await repository->fetchMyQuestions(cursor);
    } catch (...) {
      failed = true;
    }
    if (!alive) co_return;
    dropped = generation != listGeneration_;
    if (failed || dropped) break;
    added += ofThisChurch(page->items);
    hasMore = page->hasMore;
    const bool moved = page->nextCursor != cursor;
    cursor = page->nextCursor;
    // Other churches' questions only: the next page may hold this church's (a cursor that stands still
    // would only give the same page again).
    if (!added.isEmpty() || !hasMore || !moved) break;
  }
  const MyQuestionsState* now = state().valueOrNull();
  if (dropped) {
    // The refresh's list stands; only the spinner of this page goes, if the refresh has not replaced it.
    if (now && now->loadingMore) {
      MyQuestionsState stopped = *now;
      stopped.loadingMore = false;
      setData(std::move(stopped));
    }
    co_return;
  }
  MyQuestionsState next = now ? *now : loading;
  next.loadingMore = false;
  // After a failure the retry goes on from the last page that came (those before it held none of ours).
  next.loadMoreFailed = failed;
  next.items = loading.items + added;
  next.nextCursor = cursor;
  next.hasMore = hasMore;
  setData(std::move(next));
}

const foundation::AsyncNotifierFamily<MyQuestionsController, QString> myQuestionsControllerProvider =
    foundation::AsyncNotifierFamily<MyQuestionsController, QString>::autoDispose(
        u"myQuestionsControllerProvider"_s);

}  // namespace halvoren
