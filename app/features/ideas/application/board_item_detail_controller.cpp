#include "app/features/ideas/application/board_item_detail_controller.h"

#include "app/features/ideas/application/board_vote_sync.h"
#include "app/features/ideas/data/board_repository.h"
#include "app/features/ideas/domain/idea_pages.h"

#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

BoardItemDetailController::BoardItemDetailController(foundation::Ref& ref, const qint64& itemId)
    : itemId_(itemId), repository_(ref.watch(boardRepositoryProvider)), container_(&ref.container()) {}

QCoro::Task<BoardItem> BoardItemDetailController::build() {
  std::shared_ptr<BoardRepository> repository = repository_;
  co_return co_await repository->getItem(itemId_);
}

void BoardItemDetailController::seed(BoardItem card) {
  if (state().valueOrNull()) return;
  setData(std::move(card));
}

QCoro::Task<> BoardItemDetailController::refresh() {
  auto alive = lifetime().token();
  std::shared_ptr<BoardRepository> repository = repository_;
  BoardItem fresh = co_await repository->getItem(itemId_);
  if (!alive) co_return;
  setData(std::move(fresh));
}

QCoro::Task<> BoardItemDetailController::toggleVote() {
  const BoardItem* shown = state().valueOrNull();
  if (!shown || !shown->isVotingOpen()) co_return;
  const BoardItem before = *shown;
  const bool withdraw = before.votedByMe;
  setData(before.copyWith(before.voteCount + (withdraw ? -1 : 1), !withdraw));
  auto alive = lifetime().token();
  std::shared_ptr<BoardRepository> repository = repository_;
  foundation::ProviderContainer* container = container_;
  const qint64 id = itemId_;
  std::exception_ptr failure;
  try {
    // An if, not ?: — g++ 12 runs both awaits of a conditional expression.
    BoardVoteResult result;
    if (withdraw)
      result = co_await repository->unvote(id);
    else
      result = co_await repository->vote(id);
    if (!alive) co_return;
    if (const BoardItem* now = state().valueOrNull())
      setData(now->copyWith(result.voteCount, result.votedByMe));
    container->read(boardVoteSyncProvider.notifier())->publish(id, result.voteCount, result.votedByMe);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) setData(before);
  std::rethrow_exception(failure);
}

const foundation::AsyncNotifierFamily<BoardItemDetailController, qint64> boardItemDetailControllerProvider =
    foundation::AsyncNotifierFamily<BoardItemDetailController, qint64>::autoDispose(
        u"boardItemDetailControllerProvider"_s);

}  // namespace halvoren
