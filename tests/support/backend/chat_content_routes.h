// ChatContentRoutes: what was shared in a chat on the local test backend: the media and link pages of a
// chat, the media files themselves (GET /api/v1/media/chat/<id>/<variant>, for members of a chat that holds
// the file) and the global search, whose sections are empty unless a route family adds its own; a section
// answers only when the request's "types" name it (or name nothing).
//
//   ChatContentRoutes content(store);
//   content.addSearchSection("events", [&](const BackendCall& call, const QString& q) { return hits(q); });
//   if (auto reply = content.route(call)) return *reply;
//
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"

#include <functional>
#include <map>
#include <string>

namespace halvoren::testing {

class ChatContentRoutes {
 public:
  explicit ChatContentRoutes(ChatStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

  using SearchSection = std::function<foundation::Json(const BackendCall& call, const QString& query)>;
  void addSearchSection(const char* kind, SearchSection section) {
    searchSections_[kind] = std::move(section);
  }

 private:
  BackendReply mediaPage(const BackendCall& call, qint64 chatId);
  BackendReply linkPage(const BackendCall& call, qint64 chatId);
  BackendReply mediaFile(const BackendCall& call, qint64 mediaUploadId);
  BackendReply globalSearch(const BackendCall& call);

  ChatStore& store_;
  BackendState& state_;
  std::map<std::string, SearchSection> searchSections_;
};

}  // namespace halvoren::testing
