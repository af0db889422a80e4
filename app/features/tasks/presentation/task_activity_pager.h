// TaskActivityPager: the pages of one task's history as the history screen loads them: one page request at
// a time, each continuing from the cursor of the last, until a page says there is no more or gives no cursor.
// A failed page keeps what was loaded and the cursor, so the next load asks for the same page again.
//
//   TaskActivityPager pager([writes](std::optional<QString> cursor) { return writes->loadActivity(42,
//   cursor); }); co_await pager.loadMore();                  // the first 50 pager.restart(); co_await
//   pager.loadMore(); // pull to refresh
//
// `changed` is called after every change of the state. The owner keeps the pager alive while a load runs
// (the history screen owns it and checks its own lifetime). UI thread only.
#pragma once

#include "app/features/tasks/data/task_activity_page.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

class TaskActivityPager {
 public:
  using Loader = std::function<QCoro::Task<TaskActivityPage>(std::optional<QString> cursor)>;

  explicit TaskActivityPager(Loader loader) : loader_(std::move(loader)) {}

  void setOnChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  // Loads the next page; does nothing while a page loads or when there is no more.
  QCoro::Task<> loadMore();
  // Empties the history and starts again at the first page (a page still in flight lands in the empty list).
  void restart();

  const QList<api::TaskActivityResponse>& entries() const { return entries_; }
  bool loading() const { return loading_; }
  bool failed() const { return failed_; }
  bool hasMore() const { return hasMore_; }

 private:
  void notify() {
    if (changed_) changed_();
  }

  Loader loader_;
  std::function<void()> changed_;
  QList<api::TaskActivityResponse> entries_;
  std::optional<QString> cursor_;
  bool hasMore_ = true;
  bool loading_ = false;
  bool failed_ = false;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
