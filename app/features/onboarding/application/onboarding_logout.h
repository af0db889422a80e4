// onboardingLogoutProvider: the sign-out that the onboarding's "Log out" runs after the user confirms it.
//
//   OnboardingLogout logout = scope_.read(onboardingLogoutProvider);
//   co_await logout();        // the session state ends Unauthenticated; the router then leaves onboarding
//
// By default it runs the session reset, which removes the tokens and the user's local data and signs the
// client out. Ending the session on the server as well belongs to the settings' logout, which overrides this
// provider with its own when it exists. UI thread only; the container must outlive a running sign-out.
#pragma once

#include "app/core/session/session_reset.h"

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <functional>

namespace halvoren {

using OnboardingLogout = std::function<QCoro::Task<>()>;

extern const foundation::Provider<OnboardingLogout> onboardingLogoutProvider;

}  // namespace halvoren
