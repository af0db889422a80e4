// IdempotentReplies: the first reply of each change a user sent with an Idempotency-Key, as a server that
// deduplicates on the key keeps it. A change sent again with a key this user already used gets that reply
// and changes nothing; a change without a key always runs.
//
//   if (auto a = call.match("POST", "events/#/sessions/#/registration"))
//     return store_.idempotent.once(call, [&] { return register(call, a->id(0), a->id(1)); });
//
// Only a success is kept, so a refused change may be sent again with the same key. Test equipment; UI thread
// only.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

namespace halvoren::testing {

class IdempotentReplies {
 public:
  // `change` runs only for a key not seen from this user (or no key).
  BackendReply once(const BackendCall& call, const std::function<BackendReply()>& change);

 private:
  QHash<QString, BackendReply> replies_;  // "<user>:<key>" → the first reply
};

}  // namespace halvoren::testing
