// The search of a screen, for Ctrl+F: a screen that has one (a chat's own search, a list's search field)
// registers what opens it, and the window's Ctrl+F opens the search of the screen that holds the keyboard
// focus, else of the screen in front that has one.
//
//   setScreenFind(this, [this] { openSearch(); });     // in the screen's constructor
//   openScreenFind(QApplication::focusWidget());          // the window's Ctrl+F
//
// What is registered lives as long as the screen. UI thread only.
#pragma once

#include <functional>

class QWidget;

namespace halvoren {

void setScreenFind(QWidget* screen, std::function<void()> open);
// Opens the search of the nearest screen around `from` that has one, else of the rightmost visible one in
// `from`'s window; false when no screen there has a search.
bool openScreenFind(QWidget* from);

}  // namespace halvoren
