// The introductions' screens in the route table: "/contact-intros" (the acquaintance requests) and
// "/contact-intro" (a contact shared in a chat, with its ContactSharedContent extra; the table sends any
// other extra home).
//
//   registerContactIntroScreens(*registry);   // start-up, with the other features' screens
//
// Start-up only; UI thread.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerContactIntroScreens(AppScreenRegistry& registry);

}  // namespace halvoren
