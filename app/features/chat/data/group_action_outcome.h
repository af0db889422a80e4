// GroupActionOutcome: what a change to a chat made from the chat list or the archive came to; the screens
// turn it into a toast. groupActionOutcomeOf maps a failure: the pinned-chats ceiling gives pinLimit, every
// other failure gives failure.
//
//   try { co_await repo->deleteChat(id); co_return GroupActionOutcome::success; }
//   catch (...) { failure = std::current_exception(); }
//   co_return groupActionOutcomeOf(failure);
//
// Pure; any thread.
#pragma once

#include <exception>

namespace halvoren {

enum class GroupActionOutcome { success, failure, pinLimit };

GroupActionOutcome groupActionOutcomeOf(const std::exception_ptr& error);

}  // namespace halvoren
