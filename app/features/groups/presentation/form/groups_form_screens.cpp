#include "app/features/groups/presentation/form/groups_form_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/form/group_form_screen.h"
#include "app/features/groups/presentation/form/manage_leaders_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

SmallGroupPtr groupOf(const std::any& extra) {
  const auto* group = std::any_cast<SmallGroupPtr>(&extra);
  return group && *group ? *group : nullptr;
}

// A sub-screen opened in the pane without its group: the group's entry screen, which loads it by id.
QWidget* entryFallback(foundation::ProviderContainer* container, const PaneRouteMatch& match) {
  const auto registry = container->read(appScreenRegistryProvider);
  const AppScreenBuilder* build =
      registry ? registry->builder(AppScreenRegistry::variantKey(
                     u"/groups/:groupId"_s, QString::fromLatin1(RouteScreenVariants::kGroupEntry)))
               : nullptr;
  if (!build) return nullptr;
  foundation::RouteState state;
  state.location = u"/groups/"_s + match.params.value(u"groupId"_s);
  state.path = state.location;
  state.pathParameters.insert(u"groupId"_s, match.params.value(u"groupId"_s));
  return (*build)(*container, state);
}

}  // namespace

void registerGroupsFormScreens(AppScreenRegistry& registry) {
  registry.add(u"/groups/create"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState&) -> QWidget* {
                 return new GroupFormScreen(c);
               });
  registry.add(u"/groups/:groupId/edit"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const SmallGroupPtr group = groupOf(s.extra);
                 return group ? new GroupFormScreen(c, group) : nullptr;
               });
  registry.add(u"/groups/:groupId/leaders"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const SmallGroupPtr group = groupOf(s.extra);
                 return group ? new ManageLeadersScreen(c, group) : nullptr;
               });
}

void appendGroupsFormPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{u"/groups/create"_s, [container](const PaneRouteMatch&) -> QWidget* {
                               return new GroupFormScreen(*container);
                             }});
  routes.push_back(PaneRoute{u"/groups/:groupId/edit"_s, [container](const PaneRouteMatch& m) -> QWidget* {
                               const SmallGroupPtr group = groupOf(m.extra);
                               return group ? new GroupFormScreen(*container, group)
                                            : entryFallback(container, m);
                             }});
  routes.push_back(PaneRoute{u"/groups/:groupId/leaders"_s, [container](const PaneRouteMatch& m) -> QWidget* {
                               const SmallGroupPtr group = groupOf(m.extra);
                               return group ? new ManageLeadersScreen(*container, group)
                                            : entryFallback(container, m);
                             }});
}

}  // namespace halvoren
