// What the Windows runner does to the main window that the application library creates: place it at its
// constants scaled for the DPI of the monitor nearest to its origin, give its title bar the system's light or
// dark theme, and keep that theme when the system's colours change.
//
//   PlaceMainWindow(hwnd);        // before it is shown
//   ApplyTitleBarTheme(hwnd);     // at creation and on WM_DWMCOLORIZATIONCOLORCHANGED
//
// Windows only; UI thread.
#pragma once

#include <windows.h>

// Moves and sizes the whole window (frame included) to the main window's rectangle for its monitor's DPI.
void PlaceMainWindow(HWND window);

// Reads "AppsUseLightTheme" and sets the window's immersive dark mode from it; a missing value changes
// nothing.
void ApplyTitleBarTheme(HWND window);
