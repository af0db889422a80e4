// The share intake's part of the app: the "/share" screen, the route's payload check, and the chat and task
// parts of the dispatcher (the chat target sheet with the saved-messages chat first, opening a chat in place
// of the dispatcher, the task create sheet, the task chat's polling), and the share row of a message's menu,
// which offers the message's text to the dispatcher.
//
//   registerShareScreens(*registry);                              // the screen catalogue
//   for (auto& o : shareOverrides()) overrides.push_back(std::move(o));
//
// UI thread only.
#pragma once

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> shareOverrides();

}  // namespace halvoren
