// A stand-in for the application library in the runner's tests: the entries of halvoren_app.h, of the
// version the build names (HALVOREN_FAKE_VERSION), or without a version at all when it names none; with
// HALVOREN_FAKE_REFUSES_HANDOVER it refuses the window handed over, as a library does whose window layout
// differs.
#include "app/main/halvoren_app.h"

#ifdef HALVOREN_FAKE_VERSION
extern "C" HALVOREN_APP_API const char* halvoren_app_version(void) { return HALVOREN_FAKE_VERSION; }
#endif

extern "C" HALVOREN_APP_API int halvoren_app_main(int, const char* const*, const HalvorenHostHooks*) {
  return 0;
}

extern "C" HALVOREN_APP_API int halvoren_app_main_shown(int, const char* const*, const HalvorenShownWindow*) {
#ifdef HALVOREN_FAKE_REFUSES_HANDOVER
  return HALVOREN_EXIT_HANDOVER_REFUSED;
#else
  return 0;
#endif
}
