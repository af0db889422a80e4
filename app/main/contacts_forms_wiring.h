// The wiring of the contact forms and the family screens into start-up: the child form's birth-date sheet
// (the sign-up screens' sheet, with no minimum age), the family's pages of the settings pane, and the contacts
// pane's table with the contact forms after the detail.
//
//   for (auto& o : contactsFormsOverrides()) overrides.push_back(std::move(o));   // from contactsOverrides
//   overrides.push_back(contactsPaneRoutesProvider.overrideWith(contactsPaneRoutesWithForms));
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_base.h"
#include "foundation/di/ref.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> contactsFormsOverrides();

PaneRouteList contactsPaneRoutesWithForms(foundation::Ref& ref);

}  // namespace halvoren
