// The share intake's screen in the app's catalogue: "/share" builds the ShareDispatcherScreen (the route's
// row, its see-through fade and its fallback to "/home" without a payload are the route table's).
//
//   registerShareScreens(*registry);
//
// UI thread only.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerShareScreens(AppScreenRegistry& registry);

}  // namespace halvoren
