// The screens of joining and of the announcements gate in the route table: "/invite/:token",
// "/registration/outcome" (with its RegistrationOutcomeArgs extra) and "/announcements".
//
//   registerMembershipJoinScreens(*registry);   // start-up, with the other features' screens
//
// Start-up only; UI thread.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerMembershipJoinScreens(AppScreenRegistry& registry);

}  // namespace halvoren
