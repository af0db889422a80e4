#include "app/features/ideas/application/board_feed_controller.h"

#include "app/features/ideas/application/board_filters_providers.h"
#include "app/features/ideas/data/board_repository.h"

#include "foundation/async/spawn.h"

#include <QtCore/QSet>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

int indexOfCard(const QList<BoardItem>& items, qint64 itemId) {
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].id == itemId) return i;
  }
  return -1;
}

}  // namespace

BoardFeedController::BoardFeedController(foundation::Ref& ref)
    : repository_(ref.watch(boardRepositoryProvider)) {
  // Listened to rather than watched: a filter change reloads this controller, which keeps its own cursor
  // and knows which pages belong to which build.
  ref.listen(selectedBoardScopeProvider,
             [this](const std::optional<BoardScope>&, const BoardScope&) { filtersChanged(); });
  ref.listen(selectedBoardFolderProvider,
             [this](const std::optional<BoardFolder>&, const BoardFolder&) { filtersChanged(); });
  ref.listen(selectedBoardSortProvider,
             [this](const std::optional<BoardSort>&, const BoardSort&) { filtersChanged(); });
  // Echoes published before this point are not applied.
  ref.listen(boardVoteSyncProvider, [this](const std::optional<BoardVoteEchoes>&,
                                           const BoardVoteEchoes& echoes) { applyEchoes(echoes); });
}

BoardFeedController::Filters BoardFeedController::filters() const {
  return Filters{.folder = ref().read(selectedBoardFolderProvider),
                 .scope = ref().read(selectedBoardScopeProvider),
                 .sort = ref().read(selectedBoardSortProvider)};
}

QCoro::Task<QList<BoardItem>> BoardFeedController::build() {
  auto alive = lifetimeToken();
  building_ = true;
  for (;;) {
    const quint64 generation = generation_;
    std::exception_ptr failure;
    std::optional<QList<BoardItem>> items;
    try {
      items = co_await loadFirstPage(generation);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!alive) co_return QList<BoardItem>();
    // A filter changed while the first page was on its way: that page is for filters no longer shown.
    if (generation != generation_) continue;
    building_ = false;
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*items);
  }
}

QCoro::Task<QList<BoardItem>> BoardFeedController::loadFirstPage(quint64 generation) {
  const Filters current = filters();
  if (current.folder == BoardFolder::mine) {
    nextCursor_.reset();
    hasMore_ = false;
    co_return QList<BoardItem>();
  }
  auto alive = lifetimeToken();
  std::shared_ptr<BoardRepository> repository = repository_;
  BoardPage page = co_await repository->listBoard(current.folder, current.scope, current.sort);
  if (alive && generation == generation_) {
    nextCursor_ = page.nextCursor;
    hasMore_ = page.hasMore;
  }
  co_return std::move(page.items);
}

void BoardFeedController::filtersChanged() {
  if (building_) {
    // The first build loads again for the new filters itself.
    ++generation_;
    return;
  }
  foundation::spawn(rebuild(false), u"[BoardFeed]"_s);
}

QCoro::Task<> BoardFeedController::refresh() { co_await rebuild(true); }

QCoro::Task<> BoardFeedController::rebuild(bool rethrow) {
  auto alive = lifetimeToken();
  const quint64 generation = ++generation_;
  setLoadingKeepingData();
  std::exception_ptr failure;
  std::optional<QList<BoardItem>> items;
  try {
    items = co_await loadFirstPage(generation);
  } catch (...) {
    failure = std::current_exception();
  }
  // A newer build owns the state now; this one's outcome is dropped.
  if (!alive || generation != generation_) co_return;
  if (failure) {
    setError(failure);
    if (rethrow) std::rethrow_exception(failure);
    co_return;
  }
  setData(std::move(*items));
}

QCoro::Task<> BoardFeedController::loadMore() {
  const auto& value = state();
  if (value.isLoading() || value.hasError() || !value.hasValue()) co_return;
  if (!hasMore_ || loadingMore_ || !nextCursor_) co_return;
  loadingMore_ = true;
  const Filters current = filters();
  if (current.folder == BoardFolder::mine) {
    loadingMore_ = false;
    co_return;
  }
  auto alive = lifetimeToken();
  const quint64 generation = generation_;
  std::shared_ptr<BoardRepository> repository = repository_;
  std::optional<BoardPage> page;
  try {
    page = co_await repository->listBoard(current.folder, current.scope, current.sort, nextCursor_);
  } catch (...) {
    // The next scroll to the end asks for the same cursor again.
  }
  if (!alive) co_return;
  loadingMore_ = false;
  // A page asked for before a rebuild belongs to a list that is gone.
  if (!page || generation != generation_) co_return;
  const QList<BoardItem>* shown = state().valueOrNull();
  if (!shown) co_return;
  nextCursor_ = page->nextCursor;
  hasMore_ = page->hasMore;
  QSet<qint64> ids;
  for (const BoardItem& card : *shown) ids.insert(card.id);
  QList<BoardItem> next = *shown;
  for (BoardItem& card : page->items) {
    if (ids.contains(card.id)) continue;
    ids.insert(card.id);
    next.append(std::move(card));
  }
  publishList(std::move(next));
}

QCoro::Task<> BoardFeedController::toggleVote(qint64 itemId) {
  const QList<BoardItem>* shown = state().valueOrNull();
  if (!shown) co_return;
  const int index = indexOfCard(*shown, itemId);
  if (index < 0) co_return;
  const BoardItem before = (*shown)[index];
  const BoardItem optimistic =
      before.copyWith(before.votedByMe ? before.voteCount - 1 : before.voteCount + 1, !before.votedByMe);
  QList<BoardItem> next = *shown;
  next[index] = optimistic;
  publishList(std::move(next));

  auto alive = lifetimeToken();
  std::shared_ptr<BoardRepository> repository = repository_;
  std::exception_ptr failure;
  std::optional<BoardVoteResult> result;
  try {
    // Not a conditional expression: GCC 12 mishandles co_await in the branches of one.
    if (before.votedByMe)
      result = co_await repository->unvote(itemId);
    else
      result = co_await repository->vote(itemId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) replaceCard(before);
    std::rethrow_exception(failure);
  }
  if (!alive) co_return;
  const QList<BoardItem>* current = state().valueOrNull();
  if (!current) co_return;
  const int now = indexOfCard(*current, itemId);
  if (now < 0) co_return;
  replaceCard((*current)[now].copyWith(result->voteCount, result->votedByMe));
}

void BoardFeedController::replaceCard(const BoardItem& card) {
  const QList<BoardItem>* shown = state().valueOrNull();
  if (!shown) return;
  const int index = indexOfCard(*shown, card.id);
  if (index < 0) return;
  QList<BoardItem> next = *shown;
  next[index] = card;
  publishList(std::move(next));
}

void BoardFeedController::applyEchoes(const BoardVoteEchoes& echoes) {
  const QList<BoardItem>* shown = state().valueOrNull();
  if (!shown || echoes.isEmpty()) return;
  QList<BoardItem> next = *shown;
  bool changed = false;
  for (BoardItem& card : next) {
    const auto echo = echoes.constFind(card.id);
    if (echo == echoes.constEnd()) continue;
    if (echo->voteCount == card.voteCount && echo->votedByMe == card.votedByMe) continue;
    card = card.copyWith(echo->voteCount, echo->votedByMe);
    changed = true;
  }
  if (changed) publishList(std::move(next));
}

void BoardFeedController::publishList(QList<BoardItem> items) {
  const auto& current = state();
  auto next = foundation::AsyncValue<QList<BoardItem>>::data(std::move(items));
  if (current.hasError())
    next = foundation::AsyncValue<QList<BoardItem>>::error(current.error()).copyWithPrevious(next);
  if (current.isLoading()) next = next.toLoading();
  setState(std::move(next));
}

const foundation::AsyncNotifierProvider<BoardFeedController> boardFeedControllerProvider =
    foundation::AsyncNotifierProvider<BoardFeedController>::autoDispose(u"boardFeedControllerProvider"_s);

}  // namespace halvoren
