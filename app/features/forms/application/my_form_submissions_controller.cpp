#include "app/features/forms/application/my_form_submissions_controller.h"

#include "app/features/forms/data/forms_repository.h"

#include <exception>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

MyFormSubmissionsState MyFormSubmissionsState::copyWith(std::optional<QList<MyFormSubmission>> newItems,
                                                        std::optional<int> newNextPage,
                                                        std::optional<bool> newHasMore,
                                                        bool newIsLoadingMore) const {
  MyFormSubmissionsState copy = *this;
  if (newItems) copy.items = std::move(*newItems);
  if (newNextPage) copy.nextPage = *newNextPage;
  if (newHasMore) copy.hasMore = *newHasMore;
  copy.isLoadingMore = newIsLoadingMore;
  copy.loadMoreFailed = false;
  return copy;
}

MyFormSubmissionsController::MyFormSubmissionsController(foundation::Ref& ref)
    : repository_(ref.watch(formsRepositoryProvider)) {}

MyFormSubmissionsState MyFormSubmissionsController::firstPageState(const MyFormSubmissionsPage& page) {
  return MyFormSubmissionsState{page.items, 1, page.hasMore, false};
}

QCoro::Task<MyFormSubmissionsState> MyFormSubmissionsController::build() {
  std::shared_ptr<FormsRepository> forms = repository_;
  const MyFormSubmissionsPage page = co_await forms->fetchMySubmissions(0);
  co_return firstPageState(page);
}

QCoro::Task<> MyFormSubmissionsController::refresh() {
  const foundation::LifetimeToken alive = lifetime().token();
  std::shared_ptr<FormsRepository> forms = ref().read(formsRepositoryProvider);
  ++listGeneration_;
  const quint64 mine = ++refreshes_;
  std::optional<MyFormSubmissionsPage> page;
  std::exception_ptr failure;
  try {
    page = co_await forms->fetchMySubmissions(0);
  } catch (...) {
    failure = std::current_exception();
  }
  // A later refresh has the last word.
  if (!alive || mine != refreshes_) co_return;
  ++listGeneration_;
  if (failure)
    setError(failure);
  else
    setData(firstPageState(*page));
}

QCoro::Task<> MyFormSubmissionsController::loadMore() {
  if (state().isLoading() || state().hasError() || !state().hasValue()) co_return;
  const MyFormSubmissionsState start = state().requireValue();
  if (start.isLoadingMore || !start.hasMore) co_return;
  const foundation::LifetimeToken alive = lifetime().token();
  const quint64 generation = listGeneration_;
  setData(start.copyWith(std::nullopt, std::nullopt, std::nullopt, true));
  std::shared_ptr<FormsRepository> forms = ref().read(formsRepositoryProvider);
  std::optional<MyFormSubmissionsPage> page;
  try {
    page = co_await forms->fetchMySubmissions(start.nextPage);
  } catch (const std::exception&) {
    // The list's retry row asks for the same page again.
  }
  if (!alive || generation != listGeneration_) co_return;
  if (!page) {
    MyFormSubmissionsState failed = start.copyWith(std::nullopt, std::nullopt, std::nullopt, false);
    failed.loadMoreFailed = true;
    setData(std::move(failed));
    co_return;
  }
  QList<MyFormSubmission> items = start.items;
  items.append(page->items);
  setData(start.copyWith(std::move(items), start.nextPage + 1, page->hasMore, false));
}

const foundation::AsyncNotifierProvider<MyFormSubmissionsController> myFormSubmissionsControllerProvider =
    foundation::AsyncNotifierProvider<MyFormSubmissionsController>::autoDispose(
        u"myFormSubmissionsControllerProvider"_s);

}  // namespace halvoren
