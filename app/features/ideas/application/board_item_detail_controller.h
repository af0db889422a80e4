// BoardItemDetailController: one card of the board, read by id, with the user's vote on it. The card's page
// watches it; a vote shows at once, then the server's counts, and the answer is echoed into the board feed
// through BoardVoteSync so that the list agrees.
//
//   scope_.watch(boardItemDetailControllerProvider(itemId), [this](const AsyncValue<BoardItem>& v) { show(v); });
//   auto card = container.read(boardItemDetailControllerProvider(itemId).notifier());
//   card->seed(knownCard);                     // only while nothing was read yet
//   co_await card->toggleVote();               // throws the refusal after putting the card back
//
// Votes are not serialised: a second tap works on the optimistic card and the last answer decides. A failed
// refresh leaves the card shown. Auto-dispose per card id; UI thread only.
#pragma once

#include "app/features/ideas/domain/board_item.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/family.h"

#include <memory>

namespace halvoren {

class BoardRepository;

class BoardItemDetailController : public foundation::AsyncNotifier<BoardItem> {
 public:
  BoardItemDetailController(foundation::Ref& ref, const qint64& itemId);

  QCoro::Task<BoardItem> build() override;

  qint64 itemId() const { return itemId_; }
  // Shows `card` while no card was read yet (loading, or an error without a card); else nothing.
  void seed(BoardItem card);
  // Reads the card again; a failure reaches the caller and the shown card stays.
  QCoro::Task<> refresh();
  // Casts or withdraws the vote; nothing without a card or when voting is closed for it.
  QCoro::Task<> toggleVote();

 private:
  qint64 itemId_;
  std::shared_ptr<BoardRepository> repository_;
  foundation::ProviderContainer* container_;
};

extern const foundation::AsyncNotifierFamily<BoardItemDetailController, qint64>
    boardItemDetailControllerProvider;

}  // namespace halvoren
