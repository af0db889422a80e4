#include "app/features/questions/presentation/ask/questions_ask_screens.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/questions/presentation/ask/ask_question_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerQuestionsAskScreens(AppScreenRegistry& registry) {
  registry.add(u"/c/:slug/questions/ask"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
                 return new AskQuestionScreen(c, RouteArguments::slug(s), RouteArguments::questionTopicId(s));
               });
}

}  // namespace halvoren
