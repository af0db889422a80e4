// The window the runner drew, when the client cannot start in it (its library cannot be opened, is of another
// version, or refused the hand-over): the reason shows over the backdrop, in the language the client's
// windows take when nothing is stored (screenLanguageCode), until the person closes the window; the start then
// ends with 1.
//
//   if (!library.entries) return showStartFailure(window, *library.failure);
//
// The runner carries the text catalogue itself: the library that would have brought it is the one that could
// not be used. Main thread.
#pragma once

#include "app/l10n/start_failure_strings.h"
#include "runner/posix/app_library.h"

#include <QtCore/QString>

namespace halvoren {
class AppWindow;
}

namespace halvoren::runner {

// The reason, worded in `texts`' language.
QString startFailureText(const StartFailure& failure, StartFailureStrings texts);
// The same in the catalogue of `languageCode` ("en", "ru").
QString startFailureText(const StartFailure& failure, const QString& languageCode);

// Shows the reason in the window, then runs the event loop until the window is closed; returns 1.
int showStartFailure(AppWindow* window, const StartFailure& failure);
// Puts the reason in the window and returns at once (for the caller that runs the loop itself).
void placeStartFailure(AppWindow* window, const StartFailure& failure);

}  // namespace halvoren::runner
