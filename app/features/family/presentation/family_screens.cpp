#include "app/features/family/presentation/family_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/family/presentation/child_form_screen.h"
#include "app/features/family/presentation/family_children_screen.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

std::any familyMemberExtra(const FamilyMember& member) {
  return std::make_shared<const FamilyMember>(member);
}

std::optional<FamilyMember> familyMemberFromExtra(const std::any& extra) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const FamilyMember>>(&extra); shared && *shared)
    return **shared;
  return std::nullopt;
}

void registerFamilyScreens(AppScreenRegistry& registry) {
  registry.add(u"/settings/family"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new FamilyChildrenScreen(container);
               });
  registry.add(u"/settings/family/child"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 return new ChildFormScreen(container, familyMemberFromExtra(state.extra));
               });
}

void appendFamilyPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{u"/settings/family"_s, [container](const PaneRouteMatch&) -> QWidget* {
                               return new FamilyChildrenScreen(*container);
                             }});
  routes.push_back(
      PaneRoute{u"/settings/family/child"_s, [container](const PaneRouteMatch& match) -> QWidget* {
                  return new ChildFormScreen(*container, familyMemberFromExtra(match.extra));
                }});
}

}  // namespace halvoren
