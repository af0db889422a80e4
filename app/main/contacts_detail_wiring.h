// The wiring of the contact detail and the person profile: the contacts pane builds the detail screen, and
// both screens open personal chats through the chat area's opener.
//
//   for (auto& o : contactsDetailOverrides()) overrides.push_back(std::move(o));   // from contactsOverrides
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> contactsDetailOverrides();

}  // namespace halvoren
