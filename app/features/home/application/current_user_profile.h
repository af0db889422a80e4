// currentUserProfileProvider: the signed-in user's own profile, fetched from "/api/v1/user/profile" once and
// kept for every screen that shows it, until the user id changes or somebody invalidates it (the profile
// change listener on the user's own changes, the settings screens after an edit).
//
//   auto profile = co_await ref.future(currentUserProfileProvider);   // api::UserProfileResponse
//   container.invalidate(currentUserProfileProvider);                 // the next reader fetches again
//
// Fails with a StateError "No signed-in user — cannot fetch profile" while nobody is signed in, with
// "Empty profile response from getUserProfile" for a reply without data, and with the HTTP error of the call.
// Keep-alive; UI thread only.
#pragma once

#include "foundation/di/future_provider.h"
#include "halvoren_api/model/users_models.h"

#include "foundation/async/task.h"

namespace halvoren {

QCoro::Task<api::UserProfileResponse> currentUserProfile(foundation::Ref ref);

extern const foundation::FutureProvider<api::UserProfileResponse> currentUserProfileProvider;

}  // namespace halvoren
