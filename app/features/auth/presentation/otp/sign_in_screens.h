// registerSignInScreens: the builders of the sign-in rows of the route table — "/auth/phone", "/auth/otp",
// "/auth/service-login" and "/auth/password-login" — and their extra types (OtpScreenArgs,
// PasswordLoginArgs).
//
//   AppScreenRegistry registry;
//   registerSignInScreens(registry);      // start-up, before the route table is built
//
// "/auth/otp" takes OtpScreenArgs or a phone text (both flags false, no password); "/auth/service-login" a
// phone text; "/auth/password-login" PasswordLoginArgs. A missing argument gives no screen (the rows' guards
// already send the user to "/auth/phone"). UI thread only.
#pragma once

#include "app/core/navigation/screens/app_screen_registry.h"
#include "foundation/di/run_once.h"

namespace halvoren {

HALVOREN_RUN_ONCE void registerSignInScreens(AppScreenRegistry& registry);

}  // namespace halvoren
