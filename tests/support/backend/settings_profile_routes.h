// SettingsProfileRoutes: the signed-in user's own profile on the local test backend: the partial change of
// names, bio and birth date (PATCH /user/profile), the username's availability and its change. Every change
// is published as "user.profile.changed" to the user and to everyone who shares a workspace or a chat with
// them, so other clients' chat headers and contacts follow; chats and members read names from the same user
// records.
//
//   SettingsProfileRoutes profile(core);
//   if (auto reply = profile.route(call)) return *reply;
//   Json data = backendProfileJson(*core.userById(id));      // the UserProfileResponse of that user
//
// Refusals: 400 REQUEST.INVALID (a blank first name, a bio over 500 characters), 400 USER.BIRTH_DATE_TOO_YOUNG
// (under twelve), 400 AUTH.USERNAME_INVALID_FORMAT, 409 AUTH.USERNAME_TAKEN. Test equipment; UI thread only;
// the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include <functional>

namespace halvoren::testing {

foundation::Json backendProfileJson(const BackendUser& user);
// Why `name` cannot be `userId`'s username: "INVALID_FORMAT", "RESERVED", "TAKEN" (another user has it, case
// aside); empty when it can. A user id of 0 (someone still signing up) has no name of their own to keep.
QString backendUsernameRefusal(const BackendState& state, const QString& name, qint64 userId);

class SettingsProfileRoutes {
 public:
  // `chatPeers` names the users who share a chat with a user (they hear of the user's changes).
  SettingsProfileRoutes(BackendState& state, std::function<QList<qint64>(qint64)> chatPeers = {})
      : state_(state), chatPeers_(std::move(chatPeers)) {}

  std::optional<BackendReply> route(const BackendCall& call);
  // Tells the user and everyone who shares a workspace or a chat with them of the user's profile as it is
  // (also after a change made elsewhere: a new photo).
  void publishChange(const BackendUser& user);

 private:
  BackendReply updateProfile(const BackendCall& call);
  BackendReply availability(const BackendCall& call);
  BackendReply changeUsername(const BackendCall& call);
  BackendUser* user(qint64 id);

  BackendState& state_;
  std::function<QList<qint64>(qint64)> chatPeers_;
};

}  // namespace halvoren::testing
