// The wiring of the contact forms and the family screens into start-up: the child form's birth-date sheet
// (the sign-up screens' sheet, with no minimum age) and the family's pages of the settings pane.
//
//   for (auto& o : contactsFormsOverrides()) overrides.push_back(std::move(o));   // from contactsOverrides
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> contactsFormsOverrides();

}  // namespace halvoren
