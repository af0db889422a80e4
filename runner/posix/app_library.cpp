#include "runner/posix/app_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace halvoren::runner {

std::optional<AppEntries> openAppLibrary() {
  // Bound as the loader would have bound it had the executable named it: lazily, its symbols its own.
  void* library = ::dlopen(HALVOREN_APP_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    // The run path is searched only when the executable itself calls dlopen; a sanitizer's interceptor
    // calls it in its place, so the folder the build put the library in is tried by name too.
    library = ::dlopen(HALVOREN_APP_LIBRARY_DIR "/" HALVOREN_APP_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
  }
  if (library == nullptr) {
    std::fprintf(stderr, "Failed to open the application library: %s\n", ::dlerror());
    return std::nullopt;
  }
  AppEntries entries;
  entries.run = reinterpret_cast<decltype(entries.run)>(::dlsym(library, "halvoren_app_main"));
  entries.runShown =
      reinterpret_cast<decltype(entries.runShown)>(::dlsym(library, "halvoren_app_main_shown"));
  if (entries.run == nullptr || entries.runShown == nullptr) {
    std::fprintf(stderr, "The application library %s lacks its entry points.\n", HALVOREN_APP_LIBRARY);
    return std::nullopt;
  }
  return entries;
}

}  // namespace halvoren::runner
