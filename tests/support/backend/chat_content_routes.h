// ChatContentRoutes: what was shared in a chat on the local test backend: the media and link pages of a
// chat, the media files themselves (GET /api/v1/media/chat/<id>/<variant>, for members of a chat that holds
// the file) and the global search, which this backend answers with no hits.
//
//   ChatContentRoutes content(store);
//   if (auto reply = content.route(call)) return *reply;
//
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"

namespace halvoren::testing {

class ChatContentRoutes {
 public:
  explicit ChatContentRoutes(ChatStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendReply mediaPage(const BackendCall& call, qint64 chatId);
  BackendReply linkPage(const BackendCall& call, qint64 chatId);
  BackendReply mediaFile(const BackendCall& call, qint64 mediaUploadId);
  BackendReply globalSearch(const BackendCall& call);

  ChatStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
