#include "app/features/tasks/presentation/task_activity_pager.h"

namespace halvoren {

QCoro::Task<> TaskActivityPager::loadMore() {
  if (loading_ || !hasMore_) co_return;
  auto alive = lifetime_.token();
  loading_ = true;
  failed_ = false;
  notify();
  const std::optional<QString> cursor = cursor_;
  std::optional<TaskActivityPage> page;
  try {
    page = co_await loader_(cursor);
  } catch (const std::exception&) {
    page.reset();
  }
  if (!alive) co_return;
  loading_ = false;
  if (!page) {
    failed_ = true;
    notify();
    co_return;
  }
  entries_.append(page->items);
  cursor_ = page->nextCursor;
  // A page that says there is more but gives no cursor ends the history: asking again would repeat it.
  hasMore_ = page->hasMore && page->nextCursor.has_value();
  notify();
}

void TaskActivityPager::restart() {
  entries_.clear();
  cursor_.reset();
  hasMore_ = true;
  failed_ = false;
  notify();
}

}  // namespace halvoren
