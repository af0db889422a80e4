#include "app/main/halvoren_app.h"

#include "app/main/app_main.h"

#include <cstdio>

extern "C" HALVOREN_APP_API const char* halvoren_app_version(void) { return HALVOREN_PRODUCT_VERSION; }

extern "C" HALVOREN_APP_API int halvoren_app_main(int argc, const char* const* argv,
                                                  const HalvorenHostHooks* hooks) {
  return halvoren::runApplication(argc, argv, hooks);
}

extern "C" HALVOREN_APP_API int halvoren_app_main_shown(int argc, const char* const* argv,
                                                        const HalvorenShownWindow* shown) {
  // The host made the application: a client of its own beside it would be a second one.
  if (shown == nullptr || shown->version != HALVOREN_SHOWN_WINDOW_VERSION) {
    std::fprintf(stderr, "The window handed over is of version %u; this library takes version %d.\n",
                 shown != nullptr ? shown->version : 0u, HALVOREN_SHOWN_WINDOW_VERSION);
    return HALVOREN_EXIT_HANDOVER_REFUSED;
  }
  return halvoren::runApplication(argc, argv, nullptr, shown);
}
