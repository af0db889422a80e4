#include "app/features/ideas/presentation/submit/ideas_submit_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/ideas/presentation/submit/submit_idea_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
const QString kSubmitPattern = u"/idea/submit"_s;
}  // namespace

void registerIdeasSubmitScreens(AppScreenRegistry& registry) {
  registry.add(kSubmitPattern,
               [](foundation::ProviderContainer& c, const foundation::RouteState&) -> QWidget* {
                 return new SubmitIdeaScreen(c);
               });
}

void appendIdeasSubmitPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kSubmitPattern, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SubmitIdeaScreen(*container);
                             }});
}

}  // namespace halvoren
