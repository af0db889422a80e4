#include "app/features/ideas/presentation/widgets/idea_vote_failure.h"

#include "app/features/ideas/domain/idea_exception.h"
#include "app/l10n/ideas_board_strings.h"

namespace halvoren {

QString ideaVoteFailureText(const std::exception_ptr& failure, const IdeasBoardStrings& t) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const IdeaException& e) {
    if (e.reason() == IdeaErrorReason::votingClosed) return t.ideasBoardVotingClosed();
    if (e.reason() == IdeaErrorReason::rateLimited) return t.ideasBoardRateLimited();
    if (e.message() && !e.message()->isEmpty()) return *e.message();
  } catch (...) {
  }
  return t.ideasBoardLoadFailed();
}

}  // namespace halvoren
