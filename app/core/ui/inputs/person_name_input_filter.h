// personNameInputFilter: PersonNameInputFormatter as an input formatter of the kit's text fields, so a name field
// capitalises what the user types.
//
//   field->setInputFormatters({personNameInputFilter});
//
// Pure; UI thread like the fields.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"

namespace halvoren {

TextEditingValue personNameInputFilter(const TextEditingValue& previous, const TextEditingValue& next);

}  // namespace halvoren
