// The client's standard desktop shortcuts, for the whole window wherever the focus is:
//   Ctrl+Q   quits (closes the window, which ends the client by its usual path)
//   Ctrl+W   closes the sheet or dialog on top; without one, steps back from the open detail
//   Ctrl+,   opens Settings (signed in), the keyboard on its page when it was in a pane of the home screen
//   Ctrl+F   opens the search of the screen in front (screen_find.h), else the app's search
//   F5       refreshes the screen in front when the focus is outside every screen's own refresh scope
// The screens add their own: Ctrl+Enter sends as Enter does in the
// composer, Ctrl+K opens the app's search (app_search_actions.h), F5 inside a screen (pull_to_refresh.h).
//
//   installStandardShortcuts(container, root);   // once, by the root view's layers
//
// UI thread only; the shortcuts live as long as `root`, and the container must outlive it.
#pragma once

#include "foundation/di/provider_container.h"

class QWidget;

namespace halvoren {

class PullToRefresh;

void installStandardShortcuts(foundation::ProviderContainer& container, QWidget* root);

// The visible pull-to-refresh of the screen in front in `window`: the detail's where a list and its detail
// stand side by side (the rightmost), inside the sheet on top where one is open; none when no screen refreshes.
PullToRefresh* frontRefresh(QWidget* window);

}  // namespace halvoren
