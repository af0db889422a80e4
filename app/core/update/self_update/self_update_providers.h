// Providers of self-update: the platform driver (none in this build), the controller, the download page
// launcher and the AppUpdater behind every "Update" action (the update banner's, the maintenance screen's).
//
//   AppUpdateOutcome outcome = co_await container.read(appUpdaterProvider)->update();
//   auto state = container.read(selfUpdateControllerProvider);          // SelfUpdateState
//   ProviderContainer c({appStoreLauncherProvider.overrideWithValue(fakeLauncher)});   // tests
//
// UI thread only; all keep-alive.
#pragma once

#include "app/core/config/config_providers.h"
#include "app/core/update/self_update/app_store_launcher.h"
#include "app/core/update/self_update/app_updater.h"
#include "app/core/update/self_update/self_update_controller.h"
#include "app/core/update/self_update/self_update_driver.h"
#include "app/core/update/update_providers.h"
#include "app/core/utils/external_links.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/desktop_url_launcher.h"

#include <memory>

namespace halvoren {

// No driver exists for a build without an update channel; a Linux or Android build overrides this with its
// own.
extern const foundation::Provider<std::shared_ptr<SelfUpdateDriver>> selfUpdateDriverProvider;

extern const foundation::NotifierProvider<SelfUpdateController> selfUpdateControllerProvider;

// The download page opens through the external-link rules (http and https only reach the browser).
extern const foundation::Provider<std::shared_ptr<const AppStoreLauncher>> appStoreLauncherProvider;

extern const foundation::Provider<std::shared_ptr<AppUpdater>> appUpdaterProvider;

}  // namespace halvoren
