// The wiring of the app shell's pieces into one another, which only start-up can do because it sees them all:
// the root view's global layers (global search with Ctrl+K, the login code dialog, the environment banner,
// in-app message banners), the search's view of the home shell, the home shell's password nudge, the back
// button's view of master-detail panes, the notifications' view of the open chat and their way to open a
// route.
//
//   std::vector<foundation::Override> overrides = appShellOverrides();   // part of startUpOverrides
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/main/root/root_layers.h"

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

// The root view's layers, outermost first.
RootLayerList appRootLayers();
// A widget's pane navigator when it sits in an attached pane; none otherwise (the main router then).
NearestNavigatorLookup paneNearestNavigatorLookup();

std::vector<foundation::Override> appShellOverrides();

}  // namespace halvoren
