// The idea board and questions of the demo seed:
// - data/demo_ideas.json: 31 board cards in every stage (open, planned, done, released with the versions that
//   shipped them, declined), in English and Russian, with votes of the demo users and others; two cards grew
//   out of the demo user's submissions; six submissions (five of the demo user) in several statuses, one with
//   a picture; a card with a picture and one with a video link;
// - data/demo_questions.json: the questions chat of "Grace Church" (John Carter its owner, Maria an admin) and
//   three questions to its ministers, one of the demo user's answered by John.
//
//   loadIdeasDemoSeed(ideas);                // after the chat seed
//   loadQuestionsDemoSeed(questions);        // after the chat, member and joining seeds
//
// Test equipment; UI thread only.
#pragma once

#include "tests/support/backend/ideas_routes.h"
#include "tests/support/backend/questions_routes.h"

namespace halvoren::testing {

// False when a file is missing or malformed.
bool loadIdeasDemoSeed(IdeasRoutes& ideas);
bool loadQuestionsDemoSeed(QuestionsRoutes& questions);

}  // namespace halvoren::testing
