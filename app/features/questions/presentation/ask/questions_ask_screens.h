// Where the ask form is reachable: "/c/:slug/questions/ask", with the topic of the query "topic" when it is a
// whole number.
//
//   registerQuestionsAskScreens(*registry);   // start-up
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerQuestionsAskScreens(AppScreenRegistry& registry);

}  // namespace halvoren
