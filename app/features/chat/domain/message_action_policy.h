// MessageActionPolicy: which actions the context menu of a message offers in one open chat. The policy is
// fixed per chat from its type, its posting flag, the user's moderation right and whether it has a
// discussion chat; forMessage applies it to one message.
//
//   const MessageActionPolicy policy{.isChannel = true, .canPostMessage = false, .canModerate = false,
//                                    .hasDiscussion = true};
//   const MessageActions actions = policy.forMessage(message, isPinned);
//   if (actions.replyInComments) ...       // the reply goes to the post's comments
//
// Whether the user may pin at all is the caller's question; pin and unpin only follow the pinned state.
// A plain value; any thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"

namespace halvoren {

struct MessageActions {
  bool reply = false;
  bool replyInComments = false;
  bool forward = false;
  bool copy = false;   // the text
  bool photo = false;  // the picture
  bool file = false;   // the file, for a type that may be opened (mayOpenDownloadedFile)
  bool pin = false;
  bool unpin = false;
  bool edit = false;
  bool remove = false;  // delete the message
  bool operator==(const MessageActions&) const = default;
};

struct MessageActionPolicy {
  bool isChannel = false;
  bool canPostMessage = false;  // the chat's own posting flag
  bool canModerate = false;     // the user may moderate this chat's messages
  bool hasDiscussion = false;   // the channel has a discussion chat for comments
  bool canCopyFiles = true;

  // Nothing for a message that is not sent yet or failed.
  MessageActions forMessage(const ChatMessage& message, bool isPinned) const;
  bool operator==(const MessageActionPolicy&) const = default;
};

}  // namespace halvoren
