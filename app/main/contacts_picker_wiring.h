// The address book's contact picker offered to the other areas' screens (the chat's attach sheet, add
// participants and create group): part of contactsOverrides().
//
//   for (auto& o : contactsPickerOverrides()) overrides.push_back(std::move(o));
//
// Pure construction; the builder runs on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> contactsPickerOverrides();

}  // namespace halvoren
