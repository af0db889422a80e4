// BoardFeedController: the cards of the board for the current filters, page by page, with votes that show at
// once. The hub's board body watches it; the card page's votes reach it through BoardVoteSync.
//
//   scope_.watch(boardFeedControllerProvider, [this](const AsyncValue<QList<BoardItem>>& v) { show(v); });
//   auto feed = container.read(boardFeedControllerProvider.notifier());
//   feed->loadMore();                                   // at the end of the scroll
//   co_await feed->toggleVote(itemId);                  // throws the refusal after putting the card back
//
// The first page loads when the feed is built and again whenever a filter changes or refresh runs (the
// controller object stays; a page asked for before such a rebuild and answered after it is dropped). The
// folder `mine` asks nothing and shows an empty list. While reloading, and after a failed reload, the state
// still carries the last list. A vote shows the inverted vote at once, then the server's values; a refused
// one puts the card back exactly as it was. Every change publishes a new list. Auto-dispose; UI thread only.
#pragma once

#include "app/features/ideas/application/board_vote_sync.h"
#include "app/features/ideas/domain/board_filters.h"
#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/domain/idea_pages.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class BoardRepository;

class BoardFeedController : public foundation::AsyncNotifier<QList<BoardItem>> {
 public:
  explicit BoardFeedController(foundation::Ref& ref);

  QCoro::Task<QList<BoardItem>> build() override;

  // The server has further pages for the current filters.
  bool hasMore() const { return hasMore_; }
  // A further page is being fetched.
  bool isLoadingMore() const { return loadingMore_; }

  // Appends the next page; never throws. Does nothing unless a list is shown (not while it reloads or after
  // a failure), more pages exist, a cursor is known and no page is already on its way.
  QCoro::Task<> loadMore();
  // Votes for the card or withdraws the vote. Nothing without a list or without a card of that id.
  QCoro::Task<> toggleVote(qint64 itemId);
  // Reloads from the first page; completes when done, with the reload's failure if it failed.
  QCoro::Task<> refresh();

 private:
  struct Filters {
    BoardFolder folder;
    BoardScope scope;
    BoardSort sort;
  };
  Filters filters() const;
  QCoro::Task<QList<BoardItem>> loadFirstPage(quint64 generation);
  QCoro::Task<> rebuild(bool rethrow);
  void filtersChanged();
  void applyEchoes(const BoardVoteEchoes& echoes);
  // Publishes a new list, keeping whether the state is loading or failed.
  void publishList(QList<BoardItem> items);
  void replaceCard(const BoardItem& card);

  std::shared_ptr<BoardRepository> repository_;
  std::optional<QString> nextCursor_;
  bool hasMore_ = false;
  bool loadingMore_ = false;
  // Counts the builds: what a load answers for an older one is dropped.
  quint64 generation_ = 0;
  // The container's first build is still loading.
  bool building_ = false;
};

extern const foundation::AsyncNotifierProvider<BoardFeedController> boardFeedControllerProvider;

}  // namespace halvoren
