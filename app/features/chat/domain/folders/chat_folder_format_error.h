// ChatFolderFormatError: stored folder JSON (a folder of the operation queue, its rules) holds a value of the
// wrong type, which the client never writes. Reading the queue then fails as a whole rather than guessing.
//
//   try { ops = decodeChatFolderOps(text); } catch (const ChatFolderFormatError& e) { … }
//
// A value type; any thread.
#pragma once

#include "foundation/async/error.h"

namespace halvoren {

class ChatFolderFormatError : public Error {
 public:
  using Error::Error;
};

}  // namespace halvoren
