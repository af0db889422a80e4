// ListNearEnd: the one "load more" trigger of a paged list on VirtualListView. When the rows in view come
// within `distance` pixels of the list's end (one viewport unless given) and the source has more, it asks the
// source for its next page, once.
//
//   auto* more = new ListNearEnd(list, {.hasMore = [c] { return c->hasMore(); },
//                                       .loadMore = [c] { return c->loadMore(); },
//                                       .itemCount = [c] { return int(c->items().size()); }});
//
// It follows the list's scroll bar (its value and range) and the list's layout passes, so the wheel, keys,
// dragging the bar, a resize and rows that arrive all count; a list too short to fill its viewport asks at
// once. While a page it asked for loads it asks nothing more. When that page ends with more items than when it
// asked, it may ask again at once (a page that still leaves the list short is followed by the next one). A
// source that tells its failed pages (`failed`) shows a retry row for one: nothing more is asked while it
// has failed until retry() (the row's button); an empty page of such a source (a page its filter emptied)
// is followed by the next at once. A source that does not tell them waits, after a page without new items,
// for the person to move the list before it asks again, so a failing server is not asked in a loop; so does
// any source whose page task throws. A reversed list ends at its top.
//
// UI thread only. A child of the list; it ends with it. A page still loading then runs on (spawned), and its
// end touches nothing. Checks are merged per event-loop turn.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"

#include <QtCore/QObject>

#include <functional>
#include <optional>

namespace halvoren {

class VirtualListView;

class ListNearEnd : public QObject {
  Q_OBJECT

 public:
  struct Source {
    std::function<bool()> hasMore;
    // Loads the next page; its task ends when the page is there or failed.
    std::function<QCoro::Task<>()> loadMore;
    // How many items the source holds (not counting rows such as a spinner); the list's row count if none.
    std::function<int()> itemCount;
    // Whether the source's last page failed (it shows its retry row); none: the source does not tell.
    std::function<bool()> failed;
  };

  ListNearEnd(VirtualListView* list, Source source, std::optional<int> distance = std::nullopt);
  ~ListNearEnd() override;

  // Looks again on the next turn (the source's state changed without the list moving).
  void check();
  // Whether the view's end is within the distance now.
  bool isNearEnd() const;
  bool isLoading() const { return state_ == State::loading; }
  // Asks for the page again after a failure (the retry row's button), near the end or not.
  void retry();

 private:
  enum class State { idle, loading, waitingForMove };

  void evaluate();
  void ask();
  int itemCount() const;
  QCoro::Task<> request(QCoro::Task<> page);

  VirtualListView* list_;
  Source source_;
  std::optional<int> distance_;
  State state_ = State::idle;
  int countAtAsk_ = 0;
  bool checkQueued_ = false;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
