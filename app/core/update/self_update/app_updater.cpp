#include "app/core/update/self_update/app_updater.h"

namespace halvoren {

AppUpdater::AppUpdater(AppDistribution distribution, std::optional<UpdateChannel> channel,
                       std::shared_ptr<SelfUpdateController> selfUpdate,
                       std::shared_ptr<const AppStoreLauncher> launcher, InAppStoreUpdate inAppStoreUpdate)
    : distribution_(distribution),
      channel_(channel),
      selfUpdate_(std::move(selfUpdate)),
      launcher_(std::move(launcher)),
      inAppStoreUpdate_(std::move(inAppStoreUpdate)) {}

QCoro::Task<AppUpdateOutcome> AppUpdater::update() {
  // Everything is copied first: the updater may be rebuilt while the update runs.
  const auto launcher = launcher_;
  const auto selfUpdate = selfUpdate_;
  const auto channel = channel_;
  if (distribution_ == AppDistribution::play && inAppStoreUpdate_) {
    auto storeUpdate = inAppStoreUpdate_;
    bool updated = false;
    try {
      updated = co_await storeUpdate();
    } catch (...) {
      updated = false;
    }
    if (updated) co_return AppUpdateOutcome::updatedInApp;
  }
  if (!channel) {
    launcher->launchAppStore();
    co_return AppUpdateOutcome::fallbackOpened;
  }

  std::optional<SelfUpdateState> end;
  try {
    end = co_await selfUpdate->start();
  } catch (...) {
    end.reset();
  }
  if (!end) {
    launcher->openDownloadPage();
    co_return AppUpdateOutcome::fallbackOpened;
  }
  switch (end->kind) {
    case SelfUpdateStateKind::readyToRelaunch:
      co_return AppUpdateOutcome::readyToRelaunch;
    case SelfUpdateStateKind::installing:
      co_return AppUpdateOutcome::installing;
    case SelfUpdateStateKind::idle:
      co_return AppUpdateOutcome::cancelled;
    case SelfUpdateStateKind::failed: {
      // A copy that cannot update itself, or no release to install: the page is what "Update" means here.
      // A folder that took no file is shown in place with the page among its actions, for the member to
      // open when asked.
      const auto kind = end->failure ? end->failure->kind : SelfUpdateFailureKind::installFailed;
      if (kind == SelfUpdateFailureKind::unsupported || kind == SelfUpdateFailureKind::noRelease) {
        launcher->openDownloadPage();
        co_return AppUpdateOutcome::fallbackOpened;
      }
      co_return AppUpdateOutcome::selfUpdateFailed;
    }
    default:
      co_return AppUpdateOutcome::selfUpdateFailed;
  }
}

}  // namespace halvoren
