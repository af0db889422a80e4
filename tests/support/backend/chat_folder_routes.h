// ChatFolderRoutes: each user's chat folder set on the local test backend: read it, or replace it whole.
// A set must hold a SYSTEM_ALL folder, no two folders with one id and at most `folderLimit` folders of at
// most `chatListLimit` chats in each list; the refusals carry the CHAT_FOLDER.* codes.
//
//   ChatFolderRoutes folders(store);
//   if (auto reply = folders.route(call)) return *reply;
//
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"

namespace halvoren::testing {

class ChatFolderRoutes {
 public:
  static constexpr int folderLimit = 20;
  static constexpr int chatListLimit = 200;

  explicit ChatFolderRoutes(ChatStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendReply replace(const BackendCall& call);
  foundation::Json setOf(qint64 userId) const;

  ChatStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
