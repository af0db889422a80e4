#include "app/main/contacts_forms_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/ui/profile_fields/birth_date_picker_sheet.h"
#include "app/features/contacts/presentation/contacts_pane_routes.h"
#include "app/features/contacts/presentation/create_contact_screens.h"
#include "app/features/family/application/child_birth_date_picker.h"

#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

std::vector<foundation::Override> contactsFormsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(childBirthDatePickerProvider.overrideWithValue(
      ChildBirthDatePicker([](QWidget* context, QDate today, QDate initial) {
        return BirthDatePickerSheet::show(context, today, initial, 0);
      })));
  return overrides;
}

PaneRouteList contactsPaneRoutesWithForms(foundation::Ref& ref) {
  auto routes = std::make_shared<std::vector<PaneRoute>>(*buildContactsPaneRoutes(ref));
  appendContactFormPaneRoutes(*routes, &ref.container());
  return routes;
}

}  // namespace halvoren
