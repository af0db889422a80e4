#include "app/core/update/self_update/self_update_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/config/app_image_path.h"
#include "app/core/update/self_update/linux_self_update_driver.h"
#include "app/core/update/self_update/release_file_fetcher.h"

#include "foundation/async/worker_pool.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QCoreApplication>

namespace halvoren {

const foundation::Provider<std::shared_ptr<foundation::InstallFiles>> installFilesProvider =
    foundation::Provider<std::shared_ptr<foundation::InstallFiles>>::keepAlive(
        QStringLiteral("installFilesProvider"),
        [](foundation::Ref&) -> std::shared_ptr<foundation::InstallFiles> {
#ifdef _WIN32
          return nullptr;
#else
          return std::make_shared<foundation::PosixInstallFiles>();
#endif
        });

const foundation::Provider<LinuxAppImageInstaller::ExitApplication> applicationExitProvider =
    foundation::Provider<LinuxAppImageInstaller::ExitApplication>::keepAlive(
        QStringLiteral("applicationExitProvider"),
        [](foundation::Ref&) -> LinuxAppImageInstaller::ExitApplication {
          return [] { QCoreApplication::quit(); };
        });

const foundation::Provider<std::optional<QString>> stagedReleasePlaceProvider =
    foundation::Provider<std::optional<QString>>::keepAlive(
        QStringLiteral("stagedReleasePlaceProvider"),
        [](foundation::Ref&) -> std::optional<QString> { return stagedReleasePlace(); });

const foundation::Provider<std::optional<QString>> startingNoticeHandleProvider =
    foundation::Provider<std::optional<QString>>::keepAlive(
        QStringLiteral("startingNoticeHandleProvider"),
        [](foundation::Ref&) -> std::optional<QString> { return startingNoticeHandle(); });

const foundation::Provider<std::optional<RunningAppImage>> runningAppImageProvider =
    foundation::Provider<std::optional<RunningAppImage>>::keepAlive(
        QStringLiteral("runningAppImageProvider"),
        [](foundation::Ref&) -> std::optional<RunningAppImage> { return runningAppImage(); });

const foundation::Provider<std::shared_ptr<foundation::WorkerPool>> installDiskWorkerProvider =
    foundation::Provider<std::shared_ptr<foundation::WorkerPool>>::keepAlive(
        QStringLiteral("installDiskWorkerProvider"),
        [](foundation::Ref&) { return std::make_shared<foundation::WorkerPool>(1); });

const foundation::Provider<std::shared_ptr<LinuxAppImageInstaller>> linuxAppImageInstallerProvider =
    foundation::Provider<std::shared_ptr<LinuxAppImageInstaller>>::keepAlive(
        QStringLiteral("linuxAppImageInstallerProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<LinuxAppImageInstaller> {
          if (ref.watch(currentUpdateChannelProvider) != UpdateChannel::linuxAppImage) return nullptr;
          auto files = ref.watch(installFilesProvider);
          if (!files) return nullptr;
          return std::make_shared<LinuxAppImageInstaller>(
              std::make_shared<ReleaseFileFetcher>(ref.watch(cdnClientProvider)),
              ref.watch(runningAppImageProvider), std::move(files), ref.watch(applicationExitProvider),
              QCoreApplication::applicationPid(), ref.watch(installDiskWorkerProvider));
        });

const foundation::Provider<std::shared_ptr<SelfUpdateDriver>> selfUpdateDriverProvider =
    foundation::Provider<std::shared_ptr<SelfUpdateDriver>>::keepAlive(
        QStringLiteral("selfUpdateDriverProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<SelfUpdateDriver> {
          auto installer = ref.watch(linuxAppImageInstallerProvider);
          if (!installer) return nullptr;
          return std::make_shared<LinuxSelfUpdateDriver>(std::move(installer));
        });

const foundation::Provider<std::optional<InstallResult>> selfUpdatePreflightProvider =
    foundation::Provider<std::optional<InstallResult>>::autoDispose(
        QStringLiteral("selfUpdatePreflightProvider"),
        [](foundation::Ref& ref) -> std::optional<InstallResult> {
          auto driver = ref.watch(selfUpdateDriverProvider);
          if (!driver) return std::nullopt;
          try {
            return driver->preflight();
          } catch (...) {
            return std::nullopt;
          }
        });

const foundation::Provider<std::shared_ptr<UpdateStartingNotice>> updateStartingNoticeProvider =
    foundation::Provider<std::shared_ptr<UpdateStartingNotice>>::keepAlive(
        QStringLiteral("updateStartingNoticeProvider"),
        [](foundation::Ref&) -> std::shared_ptr<UpdateStartingNotice> { return nullptr; });

const foundation::NotifierProvider<SelfUpdateController> selfUpdateControllerProvider =
    foundation::NotifierProvider<SelfUpdateController>::keepAlive(
        QStringLiteral("selfUpdateControllerProvider"), [](foundation::Ref& ref) {
          foundation::ProviderContainer* container = &ref.container();
          SelfUpdateController::ForcedCheck check = [container]() -> QCoro::Task<UpdateCheckResult> {
            return container->read(updateCheckControllerProvider.notifier())->check(/*force=*/true);
          };
          auto controller = std::make_shared<SelfUpdateController>(
              std::move(check), ref.watch(selfUpdateDriverProvider), ref.watch(foundation::clockProvider),
              ref.watch(updateStartingNoticeProvider));
          // Each answer of the check says whether what earlier runs staged or tried is still the release.
          std::weak_ptr<SelfUpdateController> weak = controller;
          ref.listen(
              updateCheckControllerProvider,
              [weak](const std::optional<UpdateCheckState>&, const UpdateCheckState& next) {
                auto alive = weak.lock();
                if (alive && !next.checking && next.result) alive->carryOver(*next.result);
              },
              /*fireImmediately=*/true);
          return controller;
        });

const foundation::Provider<std::shared_ptr<const AppStoreLauncher>> appStoreLauncherProvider =
    foundation::Provider<std::shared_ptr<const AppStoreLauncher>>::keepAlive(
        QStringLiteral("appStoreLauncherProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<const AppStoreLauncher> {
          const QUrl origin(ref.read(appEnvironmentProvider).webBaseUrl());
          auto links =
              std::make_shared<ExternalLinks>(std::make_shared<foundation::DesktopUrlLauncher>(), origin);
          return std::make_shared<const AppStoreLauncher>(
              origin, [links](const QUrl& url) { return links->openWebPage(url); });
        });

const foundation::Provider<std::shared_ptr<AppUpdater>> appUpdaterProvider =
    foundation::Provider<std::shared_ptr<AppUpdater>>::keepAlive(
        QStringLiteral("appUpdaterProvider"), [](foundation::Ref& ref) {
          return std::make_shared<AppUpdater>(
              ref.watch(appDistributionProvider), ref.watch(currentUpdateChannelProvider),
              ref.watch(selfUpdateControllerProvider.notifier()), ref.watch(appStoreLauncherProvider));
        });

}  // namespace halvoren
