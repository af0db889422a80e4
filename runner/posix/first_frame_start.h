// The Linux start, first frame first: the running client shows its main window on the splash's backdrop (the
// first screen's own background) and lets it paint before it opens the application library, then hands the
// library the application, the window and the single-instance claim (halvoren_app_main_shown). The claim is
// taken before any window: a start that finds another client running (or no private place for the channel)
// shows nothing and leaves the decision to the library as before (halvoren_app_main), which hands its links
// over and ends. When the library cannot be opened, is of another version or refuses the hand-over, the
// reason shows in the window already drawn (start_failure_view.h) and the start ends with 1 once it is closed.
//
//   int main(int argc, char** argv) { return halvoren::runner::startFirstFrameFirst(argc, argv); }
//
// `argv` as main() has it (the program first); returns the process's exit code (halvoren_app.h). Main thread;
// once per process.
#pragma once

#include "runner/posix/app_library.h"

#include <functional>

namespace halvoren::foundation {
class UserChannel;
}

namespace halvoren::runner {

int startFirstFrameFirst(int argc, char** argv);

// The start once the claim is held and the application exists: shows the window, lets it paint, opens the
// library with `openLibrary` (openAppLibrary in the program) and hands it the window and the claim, or shows
// in the window why it cannot; returns the exit code. The application must not quit on its last window.
int startInShownWindow(foundation::UserChannel& channel, int argc, char** argv,
                       const std::function<AppLibrary()>& openLibrary);

}  // namespace halvoren::runner
