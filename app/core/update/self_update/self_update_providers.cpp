#include "app/core/update/self_update/self_update_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<SelfUpdateDriver>> selfUpdateDriverProvider =
    foundation::Provider<std::shared_ptr<SelfUpdateDriver>>::keepAlive(
        QStringLiteral("selfUpdateDriverProvider"),
        [](foundation::Ref&) { return std::shared_ptr<SelfUpdateDriver>(); });

const foundation::NotifierProvider<SelfUpdateController> selfUpdateControllerProvider =
    foundation::NotifierProvider<SelfUpdateController>::keepAlive(
        QStringLiteral("selfUpdateControllerProvider"), [](foundation::Ref& ref) {
          foundation::ProviderContainer* container = &ref.container();
          SelfUpdateController::ForcedCheck check = [container]() -> QCoro::Task<UpdateCheckResult> {
            return container->read(updateCheckControllerProvider.notifier())->check(/*force=*/true);
          };
          return std::make_shared<SelfUpdateController>(std::move(check),
                                                        ref.watch(selfUpdateDriverProvider));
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
