// AppUpdater: what the "Update" action does — an in-app store update, self-update, or the download page.
//
//   AppUpdateOutcome outcome = co_await container.read(appUpdaterProvider)->update();
//
// Without an update channel (an install that is no AppImage) it opens the download page and answers
// fallbackOpened. With one it runs self-update and maps its end; a failure self-update cannot get past (a
// copy that cannot update itself, no release) or an exception opens the download page too. A folder that
// takes no file is left to the status view that shows it, whose "Open the download page" opens it when the
// member asks. UI thread only; holds what it needs by shared_ptr.
#pragma once

#include "app/core/config/app_distribution.h"
#include "app/core/update/self_update/app_store_launcher.h"
#include "app/core/update/self_update/app_update_outcome.h"
#include "app/core/update/self_update/self_update_controller.h"
#include "app/core/update/update_channel.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class AppUpdater {
 public:
  // The in-app store update of the store distribution; true when it updated the app.
  using InAppStoreUpdate = std::function<QCoro::Task<bool>()>;

  AppUpdater(AppDistribution distribution, std::optional<UpdateChannel> channel,
             std::shared_ptr<SelfUpdateController> selfUpdate,
             std::shared_ptr<const AppStoreLauncher> launcher, InAppStoreUpdate inAppStoreUpdate = {});

  QCoro::Task<AppUpdateOutcome> update();

 private:
  AppDistribution distribution_;
  std::optional<UpdateChannel> channel_;
  std::shared_ptr<SelfUpdateController> selfUpdate_;
  std::shared_ptr<const AppStoreLauncher> launcher_;
  InAppStoreUpdate inAppStoreUpdate_;
};

}  // namespace halvoren
