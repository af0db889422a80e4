// Providers of self-update: the platform driver (the AppImage driver on the AppImage channel, none without a
// channel), its installer and the file steps it takes, the controller, the download page launcher and the
// AppUpdater behind every "Update" action (the update banner's, the maintenance screen's).
//
//   AppUpdateOutcome outcome = co_await container.read(appUpdaterProvider)->update();
//   auto state = container.read(selfUpdateControllerProvider);          // SelfUpdateState
//   ProviderContainer c({appStoreLauncherProvider.overrideWithValue(fakeLauncher),
//                        installFilesProvider.overrideWithValue(fakeFiles)});             // tests
//
// UI thread only; all keep-alive.
#pragma once

#include "app/core/config/config_providers.h"
#include "app/core/update/self_update/app_store_launcher.h"
#include "app/core/update/self_update/app_updater.h"
#include "app/core/update/self_update/install_result.h"
#include "app/core/update/self_update/linux_app_image_installer.h"
#include "app/core/update/self_update/self_update_controller.h"
#include "app/core/update/self_update/self_update_driver.h"
#include "app/core/update/self_update/update_starting_notice.h"
#include "app/core/update/update_providers.h"
#include "app/core/utils/external_links.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/desktop_url_launcher.h"
#include "foundation/ports/install_files.h"

#include <memory>

namespace halvoren {

// The system's file steps of the AppImage installer (none on Windows).
extern const foundation::Provider<std::shared_ptr<foundation::InstallFiles>> installFilesProvider;
// Asked for once the new AppImage has started: the application's own quit, with its drain.
extern const foundation::Provider<LinuxAppImageInstaller::ExitApplication> applicationExitProvider;
// The AppImage this process runs from (runningAppImage()); tests give their own.
extern const foundation::Provider<std::optional<RunningAppImage>> runningAppImageProvider;
// Where this process, a staged release the starter started, moves itself once it has come up
// (stagedReleasePlace()); none for any other start. Tests give their own.
extern const foundation::Provider<std::optional<QString>> stagedReleasePlaceProvider;
// The desktop's handle of the notice a Restart left, that the new version is starting (startingNoticeHandle());
// none for a start the starter did not make. Tests give their own.
extern const foundation::Provider<std::optional<QString>> startingNoticeHandleProvider;
// The worker that the installer's file steps after a download (syncs, a copy) run on, off the UI thread; a
// test on a fake clock overrides it with none, which runs them on the UI thread.
extern const foundation::Provider<std::shared_ptr<foundation::WorkerPool>> installDiskWorkerProvider;
// On the AppImage channel only: the installer of the running AppImage (runningAppImageProvider), over the
// content-delivery client.
extern const foundation::Provider<std::shared_ptr<LinuxAppImageInstaller>> linuxAppImageInstallerProvider;

// The AppImage driver on the AppImage channel; none without a channel (Windows), where "Update" opens the
// download page.
extern const foundation::Provider<std::shared_ptr<SelfUpdateDriver>> selfUpdateDriverProvider;

// What the driver already knows will stop an update (no AppImage file, a folder that takes no file); none
// without a driver or when its check itself fails.
extern const foundation::Provider<std::optional<InstallResult>> selfUpdatePreflightProvider;

// The notice that says the new version is starting, over the client's desktop notifications; none (Restart
// shows nothing) until start-up gives it the desktop's facility.
extern const foundation::Provider<std::shared_ptr<UpdateStartingNotice>> updateStartingNoticeProvider;

extern const foundation::NotifierProvider<SelfUpdateController> selfUpdateControllerProvider;

// The download page opens through the external-link rules (http and https only reach the browser).
extern const foundation::Provider<std::shared_ptr<const AppStoreLauncher>> appStoreLauncherProvider;

extern const foundation::Provider<std::shared_ptr<AppUpdater>> appUpdaterProvider;

}  // namespace halvoren
