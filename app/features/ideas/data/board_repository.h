// BoardRepository: the public idea board over IdeaBoardApi — pages of cards for a folder, scope and sort, one
// card, the folder counts, votes and the cards similar to a text. Every failure of the HTTP client reaches the
// caller as the IdeaException of mapBoardHttpFailure; other errors pass unchanged. An operation that answers
// one record fails with a plain Error when the reply has no body.
//
//   std::shared_ptr<BoardRepository> board = ref.watch(boardRepositoryProvider);
//   BoardPage page = co_await board->listBoard(BoardFolder::open, BoardScope::all, BoardSort::top);
//   BoardVoteResult votes = co_await board->vote(page.items.first().id);
//
// Pages hold 20 cards; the folder `mine` leaves the folder parameter out. Keeps no state. UI thread only.
#pragma once

#include "app/features/ideas/domain/board_filters.h"
#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/domain/idea_pages.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::api {
class IdeaBoardApi;
}  // namespace halvoren::api

namespace halvoren {

class BoardRepository {
 public:
  explicit BoardRepository(std::shared_ptr<api::IdeaBoardApi> api);

  // A reply without a body gives an empty page with no cursor and hasMore false.
  QCoro::Task<BoardPage> listBoard(BoardFolder folder, BoardScope scope, BoardSort sort,
                                   std::optional<QString> cursor = std::nullopt);
  QCoro::Task<BoardItem> getItem(qint64 itemId);
  QCoro::Task<BoardCounts> counts();
  QCoro::Task<BoardVoteResult> vote(qint64 itemId);
  QCoro::Task<BoardVoteResult> unvote(qint64 itemId);
  // Cards of any type whose title resembles the text; empty when the reply has none.
  QCoro::Task<QList<BoardItem>> similar(QString query);

 private:
  std::shared_ptr<api::IdeaBoardApi> api_;
};

// Over the shared HTTP client; rebuilt when it changes.
extern const foundation::Provider<std::shared_ptr<BoardRepository>> boardRepositoryProvider;

}  // namespace halvoren
