// usernameInputFilter: the input formatter of a username field: only latin letters, digits and "_" get in;
// whatever else is typed or pasted is dropped, and the cursor stays after what the user typed.
//
//   field->setInputFormatters({usernameInputFilter});
//
// Pure; UI thread (as the fields that call it).
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"

namespace halvoren {

inline constexpr int kUsernameMaxLength = 30;

TextEditingValue usernameInputFilter(const TextEditingValue& previous, const TextEditingValue& next);

}  // namespace halvoren
