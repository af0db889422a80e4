#include "app/features/chat/data/group_action_outcome.h"

#include "app/features/chat/data/chat_exception.h"

namespace halvoren {

GroupActionOutcome groupActionOutcomeOf(const std::exception_ptr& error) {
  if (!error) return GroupActionOutcome::success;
  try {
    std::rethrow_exception(error);
  } catch (const ChatException& e) {
    const bool limit = e.reason() == ChatErrorReason::chatPinLimit || e.reason() == ChatErrorReason::pinLimit;
    return limit ? GroupActionOutcome::pinLimit
                 : GroupActionOutcome::failure;
  } catch (...) {
    return GroupActionOutcome::failure;
  }
}

}  // namespace halvoren
