#include "app/main/halvoren_app.h"

#include "app/main/app_main.h"

extern "C" HALVOREN_APP_API int halvoren_app_main(int argc, const char* const* argv,
                                                  const HalvorenHostHooks* hooks) {
  return halvoren::runApplication(argc, argv, hooks);
}
