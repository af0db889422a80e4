#include "app/core/ui/list/list_near_end.h"

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QScrollBar>

namespace halvoren {

ListNearEnd::ListNearEnd(VirtualListView* list, Source source, std::optional<int> distance)
    : QObject(list), list_(list), source_(std::move(source)), distance_(distance) {
  QScrollBar* bar = list_->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, &ListNearEnd::check);
  connect(bar, &QScrollBar::rangeChanged, this, &ListNearEnd::check);
  connect(list_, &VirtualListView::layoutDone, this, &ListNearEnd::check);
  connect(list_, &VirtualListView::movedByUser, this, [this] {
    if (state_ == State::waitingForMove) state_ = State::idle;
    check();
  });
  check();
}

ListNearEnd::~ListNearEnd() { lifetime_.end(); }

void ListNearEnd::check() {
  if (checkQueued_) return;
  checkQueued_ = true;
  // Asked from inside the list's layout pass (its scroll bar moves there): the source may change its rows, so
  // it is asked once that pass is over.
  QMetaObject::invokeMethod(
      this,
      [this] {
        checkQueued_ = false;
        evaluate();
      },
      Qt::QueuedConnection);
}

int ListNearEnd::itemCount() const {
  if (source_.itemCount) return source_.itemCount();
  return list_->model() ? list_->model()->rowCount() : 0;
}

bool ListNearEnd::isNearEnd() const {
  // Read from the list, which lays out first: rows that came since the last pass count.
  const double left = list_->maxScrollOffset() - list_->scrollOffset();
  return left <= distance_.value_or(list_->viewport()->height());
}

void ListNearEnd::evaluate() {
  // Items that came (late, or from a refresh) end the wait for a move: the list is another one now.
  if (state_ == State::waitingForMove && itemCount() != countAtAsk_) state_ = State::idle;
  if (state_ != State::idle || !source_.hasMore || !source_.loadMore) return;
  // A failed page is asked again from its retry row, never by the list moving.
  if (source_.failed && source_.failed()) return;
  if (!source_.hasMore() || !isNearEnd()) return;
  ask();
}

void ListNearEnd::retry() {
  if (state_ == State::loading || !source_.hasMore || !source_.loadMore || !source_.hasMore()) return;
  ask();
}

void ListNearEnd::ask() {
  state_ = State::loading;
  countAtAsk_ = itemCount();
  foundation::spawn(request(source_.loadMore()), QStringLiteral("[ListNearEnd]"));
}

QCoro::Task<> ListNearEnd::request(QCoro::Task<> page) {
  const foundation::LifetimeToken alive = lifetime_.token();
  std::exception_ptr failure;
  try {
    co_await std::move(page);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  // A source that tells its failures has a page without new items only when its filter emptied one: the
  // next is asked at once (evaluate holds back while it has failed).
  const bool empty = itemCount() == countAtAsk_ && !source_.failed;
  state_ = failure || empty ? State::waitingForMove : State::idle;
  check();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace halvoren
