#include "app/features/ideas/application/board_counts_provider.h"

#include "app/features/ideas/data/board_repository.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<BoardCounts> fetchBoardCounts(foundation::Ref ref) {
  std::shared_ptr<BoardRepository> repository = ref.watch(boardRepositoryProvider);
  co_return co_await repository->counts();
}

}  // namespace

const foundation::FutureProvider<BoardCounts> boardCountsProvider =
    foundation::FutureProvider<BoardCounts>::autoDispose(u"boardCountsProvider"_s, fetchBoardCounts);

}  // namespace halvoren
