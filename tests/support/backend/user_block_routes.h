// UserBlockRoutes: the users each user has blocked on the local test backend — block, unblock and the list
// of one's blocks, newest first, 20 to a page numbered from 0.
//
//   UserBlockRoutes blocks(core);
//   if (auto reply = blocks.route(call)) return *reply;
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>

namespace halvoren::testing {

class UserBlockRoutes {
 public:
  explicit UserBlockRoutes(BackendState& state) : state_(state) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  struct Block {
    qint64 userId = 0;
    foundation::DateTime at;
  };
  BackendReply list(const BackendCall& call);

  BackendState& state_;
  QHash<qint64, QList<Block>> blocks_;  // by the user who blocked, newest last
};

}  // namespace halvoren::testing
