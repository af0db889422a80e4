#include "app/features/ideas/domain/idea_pages.h"

#include "halvoren_api/model/idea_board_models.h"

namespace halvoren {

BoardCounts BoardCounts::fromResponse(const api::BoardCountsResponse& reply) {
  return {.open = reply.open, .inProgress = reply.inProgress, .released = reply.released, .mine = reply.mine};
}

BoardVoteResult BoardVoteResult::fromResponse(const api::BoardVoteResponse& reply) {
  return {.voteCount = reply.voteCount, .votedByMe = reply.votedByMe};
}

}  // namespace halvoren
