// Whether a wire row of the chat list may become a list row at all; the rest of the list's rules are in
// chat_list_visibility.h. Include this where only the rule is handed on (a repository's links), so that the
// holder does not depend on the list's row type.
//
//   links.isListable = isListableChat;
//
// Pure; any thread.
#pragma once

namespace halvoren {

namespace api {
struct ChatListItemResponse;
}

// A group or channel, a chat with a message, or the saved-messages or service chat. A personal chat in which
// nothing was ever said is not listed.
bool isListableChat(const api::ChatListItemResponse& row);

}  // namespace halvoren
