// ChatOpenMode: how openChatThread puts the chat route on the router in a single-pane window — pushed over
// the current screen (awaiting its pop), replacing the current screen, or replacing the whole stack. A
// two-pane window opens the chat in the chats pane whatever the mode.
//
//   co_await openChatThread(&container, this, args, ChatOpenMode::replace);
//
// A value; any thread.
#pragma once

namespace halvoren {

enum class ChatOpenMode { push, replace, go };

}  // namespace halvoren
