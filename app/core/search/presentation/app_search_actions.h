// The app-wide search shortcut: Ctrl+K or Meta+K opens global search — the home shell's own field when the
// shell is on top and takes the request, else the app-wide overlay field. Only while signed in with a
// workspace; in every other session state it does nothing.
//
//   installSearchShortcut(container, mainWindow);      // once, by the root view
//   openAppSearch(container);                          // what the shortcut does (true when it opened
//   something)
//
// UI thread only; the container must outlive the window.
#pragma once

#include "foundation/di/provider_container.h"

class QWidget;

namespace halvoren {

bool openAppSearch(foundation::ProviderContainer& container);

// Application-wide Ctrl+K and Meta+K shortcuts owned by `window` (key repeats count).
void installSearchShortcut(foundation::ProviderContainer& container, QWidget* window);

}  // namespace halvoren
