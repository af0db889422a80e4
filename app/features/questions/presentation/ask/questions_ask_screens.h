// Where the ask form is reachable: "/c/:slug/questions/ask", with the topic of the query "topic" when it is a
// whole number.
//
//   registerQuestionsAskScreens(*registry);   // start-up
//
// UI thread only.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerQuestionsAskScreens(AppScreenRegistry& registry);

}  // namespace halvoren
