#include "app/features/contacts/presentation/create_contact_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/contacts/presentation/contacts_pane_routes.h"
#include "app/features/contacts/presentation/create_contact_screen.h"
#include "app/features/contacts/presentation/edit_contact_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerContactFormScreens(AppScreenRegistry& registry) {
  registry.add(u"/contacts/create"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new CreateContactScreen(container);
               });
  registry.add(u"/contacts/edit"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const std::optional<Contact> contact = contactFromExtra(state.extra);
                 return contact ? new EditContactScreen(container, *contact) : nullptr;
               });
}

void appendContactFormPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{u"/contacts/create"_s, [container](const PaneRouteMatch&) -> QWidget* {
                               return new CreateContactScreen(*container);
                             }});
  routes.push_back(PaneRoute{u"/contacts/edit"_s, [container](const PaneRouteMatch& match) -> QWidget* {
                               const std::optional<Contact> contact = contactFromExtra(match.extra);
                               return contact ? new EditContactScreen(*container, *contact) : nullptr;
                             }});
}

}  // namespace halvoren
