// LinuxSelfUpdateDriver: self-update of a Linux AppImage — the installer's download progress published as
// downloading states, its result turned into the final state (ready to relaunch, idle after a cancel, or a
// failure of the matching kind carrying the release; a download that a full disk stopped is diskFull), and
// what an earlier run staged or tried offered for the release the manifest still names.
//
//   auto driver = std::make_shared<LinuxSelfUpdateDriver>(installer);
//   SelfUpdateState end = co_await driver->run(release, token, publish);
//
// UI thread only.
#pragma once

#include "app/core/update/self_update/linux_app_image_installer.h"
#include "app/core/update/self_update/self_update_driver.h"

#include <memory>

namespace halvoren {

class LinuxSelfUpdateDriver final : public SelfUpdateDriver {
 public:
  explicit LinuxSelfUpdateDriver(std::shared_ptr<LinuxAppImageInstaller> installer)
      : installer_(std::move(installer)) {}

  QCoro::Task<SelfUpdateState> run(ReleaseChannelEntry release, foundation::CancelToken cancel,
                                   Publish publish) override;
  QCoro::Task<bool> relaunch(std::optional<QString> startingNotice) override;
  std::optional<InstallResult> preflight() override { return installer_->preflight(); }
  std::optional<SelfUpdateState> carriedOver(const std::optional<ReleaseChannelEntry>& named) override;

  // The final state of an install's result.
  static SelfUpdateState stateOf(const InstallResult& result, const ReleaseChannelEntry& release);

 private:
  std::shared_ptr<LinuxAppImageInstaller> installer_;
};

}  // namespace halvoren
