// The executable `halvoren` on Linux: hands every argument after the program's name to the application
// library and returns its exit code (0 after the main window closed, 1 when it could not be created).
// Linux arguments are bytes already in the locale's encoding, UTF-8 on every supported desktop.

#include "app/main/halvoren_app.h"

int main(int argc, char** argv) {
  return halvoren_app_main(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv, nullptr);
}
