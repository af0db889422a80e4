// Where the user's questions are reachable: "/c/:slug/questions" (with the query "topic" passed on to the
// ask form) and "/c/:slug/questions/:questionId"; an id that is not a whole number builds no screen (the
// route table sends the user to the list).
//
//   registerQuestionsMyQuestionsScreens(*registry);   // start-up
//
// The media and file locations of a question are the chat's viewer and file preview, registered by the app.
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerQuestionsMyQuestionsScreens(AppScreenRegistry& registry);

}  // namespace halvoren
