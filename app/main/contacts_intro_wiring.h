// The wiring of introductions into start-up: the chats list's count of acquaintance requests, the chat that
// a confirmed or already connected introduction opens, and the cross-church consent of the workspace area
// on the shared contact screen.
//
//   for (auto& o : contactsIntroOverrides()) overrides.push_back(std::move(o));   // from contactsOverrides
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> contactsIntroOverrides();

}  // namespace halvoren
