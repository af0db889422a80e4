#include "app/main/forms_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/session/session_reset_registry.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/presentation/fill/form_fill_screens.h"
#include "app/features/forms/presentation/module/forms_master_detail_pane.h"
#include "app/features/forms/presentation/public_fill/public_form_screens.h"
#include "app/features/home/application/home_pane_registry.h"

#include <memory>

namespace halvoren {

void registerFormsScreens(AppScreenRegistry& registry) {
  // The module has no location of its own: the home shell shows it.
  registerFormFillScreens(registry);
  registerPublicFormScreens(registry);
}

std::vector<foundation::Override> formsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(formsPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    foundation::ProviderContainer* container = &ref.container();
    std::vector<PaneRoute> contributed;
    appendFormFillPaneRoutes(contributed, container);
    return std::make_shared<const std::vector<PaneRoute>>(std::move(contributed));
  }));
  return overrides;
}

void registerFormsHomePanes(HomePaneRegistry& registry) { registerFormsHomePane(registry); }

void registerFormsResetSteps(SessionResetRegistry& registry) {
  // The uploads step already cancels the forms' file uploads with every other upload.
  registry.addSync(SessionResetStep::draftState, QStringLiteral("forms repositories"),
                   [](foundation::ProviderContainer& c) {
                     c.invalidate(formsRepositoryProvider);
                     c.invalidate(publicFormsRepositoryProvider);
                     c.invalidate(citySuggestRepositoryProvider);
                   });
}

}  // namespace halvoren
