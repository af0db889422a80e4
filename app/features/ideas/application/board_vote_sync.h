// BoardVoteSync: carries the server's answer to a vote made on a card's own page into the board feed, so the
// list shows it without a reload. The card page publishes after each successful vote or withdrawal; the feed
// listens and applies the whole map each time.
//
//   container.read(boardVoteSyncProvider.notifier())->publish(itemId, result.voteCount, result.votedByMe);
//
// The state maps card id to the last echo; echoes are never removed while the provider lives, and each
// publication replaces the map by a new one. The provider is disposed with its last listener (the feed), so a
// vote made while no feed exists is forgotten at once. UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QHash>
#include <QtCore/QHashFunctions>

namespace halvoren {

struct BoardVoteEcho {
  qint64 voteCount = 0;
  bool votedByMe = false;
  bool operator==(const BoardVoteEcho&) const = default;
};
inline size_t qHash(const BoardVoteEcho& echo, size_t seed = 0) {
  return qHashMulti(seed, echo.voteCount, echo.votedByMe);
}

using BoardVoteEchoes = QHash<qint64, BoardVoteEcho>;

class BoardVoteSync : public foundation::StateNotifier<BoardVoteEchoes> {
 public:
  BoardVoteSync() : StateNotifier(BoardVoteEchoes()) {}

  void publish(qint64 itemId, qint64 voteCount, bool votedByMe);
};

extern const foundation::NotifierProvider<BoardVoteSync> boardVoteSyncProvider;

}  // namespace halvoren
