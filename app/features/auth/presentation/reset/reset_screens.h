// registerResetScreens: the password reset rows of the route table — "/auth/password-reset/wait" with its
// ResetWaitArgs and "/auth/password-reset/confirm" with its ResetConfirmArgs — and their extra types.
//
//   AppScreenRegistry registry;
//   registerResetScreens(registry);        // start-up, once
//
// A row whose extra is missing shows the router's error page; the rows' guards fall back to "/auth/phone"
// before that. UI thread only.
#pragma once

#include "app/core/navigation/screens/app_screen_registry.h"
#include "foundation/di/run_once.h"

namespace halvoren {

HALVOREN_RUN_ONCE void registerResetScreens(AppScreenRegistry& registry);

}  // namespace halvoren
