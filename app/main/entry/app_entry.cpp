#include "app/main/halvoren_app.h"

#include "app/main/app_main.h"

extern "C" HALVOREN_APP_API int halvoren_app_main(int argc, const char* const* argv,
                                                  const HalvorenHostHooks* hooks) {
  return halvoren::runApplication(argc, argv, hooks);
}

extern "C" HALVOREN_APP_API int halvoren_app_main_shown(int argc, const char* const* argv,
                                                        const HalvorenShownWindow* shown) {
  const bool usable = shown != nullptr && shown->version == HALVOREN_SHOWN_WINDOW_VERSION;
  return halvoren::runApplication(argc, argv, nullptr, usable ? shown : nullptr);
}
