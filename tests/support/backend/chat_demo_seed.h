// ChatDemoSeed: fills the chat store of the local test backend from the demo data files in data/: more
// people (the second demo user among them) and their workspace memberships, personal chats, a group with a
// long history generated from a short list of texts, channels, a poll, a pinned message, reactions, a
// photo that the media route serves and a generated video with its poster (chat_demo_video.h).
//
//   ChatDemoSeed(state, store).load();       // after the demo user and workspaces exist
//
// Message times are laid out backwards from the clock's now(), oldest first, so ids and times grow
// together. Test equipment; UI thread only.
#pragma once

#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/chat_store.h"

namespace halvoren::testing {

class ChatDemoSeed {
 public:
  ChatDemoSeed(BackendState& state, ChatStore& store) : state_(state), store_(store) {}

  // False when a data file is missing or malformed (nothing useful is loaded then).
  bool load();

 private:
  void loadChat(const foundation::Json& chatSeed, const QList<qint64>& mediaIds);
  // The generated demo video and its poster as two stored files; the video's id, 0 when it cannot be made.
  qint64 addDemoVideo(const QString& fileName);

  BackendState& state_;
  ChatStore& store_;
};

}  // namespace halvoren::testing
