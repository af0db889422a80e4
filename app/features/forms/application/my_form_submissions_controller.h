// MyFormSubmissionsController: the member's submission history for the hub, loaded page by page (20 a
// page). Disposed when the hub goes away.
//
//   scope_.watch(myFormSubmissionsControllerProvider, [this](const auto& v) { render(v); });
//   auto history = container.read(myFormSubmissionsControllerProvider.notifier());
//   co_await history->loadMore();            // near the end of the list
//   co_await history->refresh();             // pull to refresh: the old list stays until the new one comes
//
// loadMore does nothing while the first page loads, after a failure of the first page, while a page is
// loading or on the last page. A further page that fails keeps the list and marks it (loadMoreFailed, for the
// list's retry row); the next loadMore tries the same page again. A refresh and a further
// page never mix: a page that arrives after a refresh started is dropped, and the refreshed first page
// replaces the list. UI thread only.
#pragma once

#include "app/features/forms/domain/form_submissions.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

class FormsRepository;
struct MyFormSubmissionsPage;

struct MyFormSubmissionsState {
  QList<MyFormSubmission> items;
  int nextPage = 0;
  bool hasMore = false;
  bool isLoadingMore = false;
  // The last further page failed: the list shows its retry row.
  bool loadMoreFailed = false;

  // Keeps items, nextPage and hasMore unless given; isLoadingMore always takes the value given, and
  // loadMoreFailed is cleared.
  MyFormSubmissionsState copyWith(std::optional<QList<MyFormSubmission>> items, std::optional<int> nextPage,
                                  std::optional<bool> hasMore, bool isLoadingMore) const;
  bool operator==(const MyFormSubmissionsState&) const = default;
};

class MyFormSubmissionsController : public foundation::AsyncNotifier<MyFormSubmissionsState> {
 public:
  explicit MyFormSubmissionsController(foundation::Ref& ref);

  QCoro::Task<MyFormSubmissionsState> build() override;
  QCoro::Task<> refresh();
  QCoro::Task<> loadMore();

 private:
  static MyFormSubmissionsState firstPageState(const MyFormSubmissionsPage& page);

  std::shared_ptr<FormsRepository> repository_;
  // Moves on when a refresh starts or lands: a page loaded across either belongs to a list that is gone.
  quint64 listGeneration_ = 0;
  quint64 refreshes_ = 0;
};

extern const foundation::AsyncNotifierProvider<MyFormSubmissionsController>
    myFormSubmissionsControllerProvider;

}  // namespace halvoren
