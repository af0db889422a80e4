// The executable `halvoren` on Linux: shows the main window's first frame, then opens the application library
// and hands it every argument after the program's name (first_frame_start.h); returns its exit code (0 after
// the main window closed, 1 when it could not be created). Linux arguments are bytes already in the locale's
// encoding, UTF-8 on every supported desktop.

#include "runner/posix/first_frame_start.h"

int main(int argc, char** argv) { return halvoren::runner::startFirstFrameFirst(argc, argv); }
