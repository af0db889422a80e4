#include "app/features/tasks/presentation/duties/duty_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/tasks/presentation/duties/duty_template_card_screen.h"
#include "app/features/tasks/presentation/duties/duty_template_create_screen.h"
#include "app/features/tasks/presentation/duties/duty_templates_screen.h"
#include "app/features/tasks/presentation/task_screens.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<DutyDraft> draftOf(const std::any& extra) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const DutyDraft>>(&extra); shared && *shared)
    return **shared;
  if (const auto* plain = std::any_cast<DutyDraft>(&extra)) return *plain;
  return std::nullopt;
}

}  // namespace

void registerDutyScreens(AppScreenRegistry& registry) {
  registry.addExtraType<DutyDraft>(QString::fromLatin1(kDutyDraftExtraType));
  registry.add(u"/tasks/duty"_s, [](foundation::ProviderContainer& container, const foundation::RouteState&) {
    return static_cast<QWidget*>(new DutyTemplatesScreen(container));
  });
  registry.add(u"/tasks/duty/create"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 return new DutyTemplateCreateScreen(container, std::nullopt, draftOf(state.extra));
               });
  registry.add(u"/tasks/duty/:templateId/edit"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = parseTaskRouteId(state.pathParameter(u"templateId"_s).value_or(QString()));
                 return id ? new DutyTemplateCreateScreen(container, *id, std::nullopt) : nullptr;
               });
  registry.add(u"/tasks/duty/:templateId"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = parseTaskRouteId(state.pathParameter(u"templateId"_s).value_or(QString()));
                 return id ? new DutyTemplateCardScreen(container, *id) : nullptr;
               });
}

PaneRouteList dutyPaneRoutes(foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  auto routes = std::make_shared<std::vector<PaneRoute>>();
  routes->push_back(PaneRoute{
      u"/tasks/duty"_s, [c](const PaneRouteMatch&) -> QWidget* { return new DutyTemplatesScreen(*c); }});
  // The create form opens on the main navigator: it replaces itself with the new card there.
  routes->push_back(
      PaneRoute{u"/tasks/duty/create"_s, [](const PaneRouteMatch&) -> QWidget* { return nullptr; }});
  routes->push_back(PaneRoute{u"/tasks/duty/:templateId/edit"_s, [c](const PaneRouteMatch& m) -> QWidget* {
                                const auto id = parseTaskRouteId(m.params.value(u"templateId"_s));
                                return id ? new DutyTemplateCreateScreen(*c, *id, std::nullopt) : nullptr;
                              }});
  routes->push_back(PaneRoute{u"/tasks/duty/:templateId"_s, [c](const PaneRouteMatch& m) -> QWidget* {
                                const auto id = parseTaskRouteId(m.params.value(u"templateId"_s));
                                return id ? new DutyTemplateCardScreen(*c, *id) : nullptr;
                              }});
  return routes;
}

PaneRouteList withDutyPaneRoutes(const PaneRouteList& routes, foundation::ProviderContainer& container) {
  const PaneRouteList duties = dutyPaneRoutes(container);
  auto joined = std::make_shared<std::vector<PaneRoute>>(*duties);
  if (routes) joined->insert(joined->end(), routes->begin(), routes->end());
  return joined;
}

PaneRouteList buildTasksPaneRoutesWithDuties(foundation::Ref& ref) {
  return withDutyPaneRoutes(buildTasksPaneRoutes(ref), ref.container());
}

}  // namespace halvoren
