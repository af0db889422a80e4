// ContactsDetailRoutes: the public profile behind a user's link on the local test backend —
// GET /api/v1/public/users/by-username/{username}, without a token: the handle in any case, answered with
// the first name, the initial of the last name and the avatar; 404 USER.NOT_FOUND for a handle nobody has.
// The address-book card by user id, favourites and deleting stay with ContactsRoutes.
//
//   ContactsDetailRoutes detail(core);
//   if (auto reply = detail.publicRoute(request)) return *reply;     // before the token check
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include <optional>

namespace halvoren::testing {

class ContactsDetailRoutes {
 public:
  explicit ContactsDetailRoutes(BackendState& state) : state_(state) {}

  std::optional<BackendReply> publicRoute(const BackendRequest& request);

 private:
  BackendState& state_;
};

}  // namespace halvoren::testing
