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
inline const auto selfUpdateDriverProvider =
    foundation::Provider<std::shared_ptr<SelfUpdateDriver>>::keepAlive(
        QStringLiteral("selfUpdateDriverProvider"),
        [](foundation::Ref&) { return std::shared_ptr<SelfUpdateDriver>(); });

inline const auto selfUpdateControllerProvider =
    foundation::NotifierProvider<SelfUpdateController>::keepAlive(
        QStringLiteral("selfUpdateControllerProvider"), [](foundation::Ref& ref) {
          foundation::ProviderContainer* container = &ref.container();
          SelfUpdateController::ForcedCheck check = [container]() -> QCoro::Task<UpdateCheckResult> {
            return container->read(updateCheckControllerProvider.notifier())->check(/*force=*/true);
          };
          return std::make_shared<SelfUpdateController>(std::move(check),
                                                        ref.watch(selfUpdateDriverProvider));
        });

// The download page opens through the external-link rules (http and https only reach the browser).
inline const auto appStoreLauncherProvider =
    foundation::Provider<std::shared_ptr<const AppStoreLauncher>>::keepAlive(
        QStringLiteral("appStoreLauncherProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<const AppStoreLauncher> {
          const QUrl origin(ref.read(appEnvironmentProvider).webBaseUrl());
          auto links =
              std::make_shared<ExternalLinks>(std::make_shared<foundation::DesktopUrlLauncher>(), origin);
          return std::make_shared<const AppStoreLauncher>(
              origin, [links](const QUrl& url) { return links->openWebPage(url); });
        });

inline const auto appUpdaterProvider = foundation::Provider<std::shared_ptr<AppUpdater>>::keepAlive(
    QStringLiteral("appUpdaterProvider"), [](foundation::Ref& ref) {
      return std::make_shared<AppUpdater>(
          ref.watch(appDistributionProvider), ref.watch(currentUpdateChannelProvider),
          ref.watch(selfUpdateControllerProvider.notifier()), ref.watch(appStoreLauncherProvider));
    });

}  // namespace halvoren
