// runApplication: the body of the library's entry point halvoren_app_main (halvoren_app.h).
//
// It initialises the UI toolkit, takes over the deep-link channel (a start that forwards its links to a
// running client ends at once with 0), runs start-up (start_up.h), shows the root view inside the main window
// "Halvoren" and runs the event loop until the main window is destroyed.
//
//   return halvoren::runApplication(argc, argv, hooks);   // argv: the arguments after the program name,
//   UTF-8
//
// Test and benchmark modes, read from the environment: HALVOREN_TEST_TRACE=<dir> (test_trace.h),
// HALVOREN_BENCH_FIRST_FRAME=<file> (writes the first frame's time and memory, then quits) and
// HALVOREN_BENCH_FIRST_ROWS=<file> (the same for the first frame that paints the chat list's rows) and
// HALVOREN_BENCH_FIRST_SCREEN=<file> (for the first frame of the client's own first screen after the splash).
// With `shown` (halvoren_app_main_shown), the application, the single-instance claim and the main window are
// the host's, which drew the first frame before it opened the library.
// Runs on the calling thread, which becomes the UI thread; call once per process.
#pragma once

#include "app/main/halvoren_app.h"

namespace halvoren {

int runApplication(int argc, const char* const* argv, const HalvorenHostHooks* hooks,
                   const HalvorenShownWindow* shown = nullptr);

}  // namespace halvoren
