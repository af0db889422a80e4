// requestDesktopAutofocus: gives focus to a field once the current frame is on screen, if the screen still
// wants it then (the chat composer, the draft chat screen, the church link form, the active list search).
//
//   requestDesktopAutofocus(&composerFocus_, [alive = QPointer(this)] { return alive && alive->isVisible();
//   });
//
// The check runs when the deferred call runs, so a screen closed in between requests nothing. The same on
// every platform. UI thread only; a node destroyed before the call is skipped.
#pragma once

#include <functional>

namespace halvoren {

class FocusNode;

void requestDesktopAutofocus(FocusNode* focusNode, std::function<bool()> isStillWanted);

}  // namespace halvoren
