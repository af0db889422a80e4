#include "app/features/ideas/application/board_vote_sync.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void BoardVoteSync::publish(qint64 itemId, qint64 voteCount, bool votedByMe) {
  BoardVoteEchoes next = state();
  next.insert(itemId, BoardVoteEcho{.voteCount = voteCount, .votedByMe = votedByMe});
  setState(std::move(next));
}

const foundation::NotifierProvider<BoardVoteSync> boardVoteSyncProvider =
    foundation::NotifierProvider<BoardVoteSync>::autoDispose(u"boardVoteSyncProvider"_s);

}  // namespace halvoren
