// SelfUpdateDriver: the platform's way of putting a release in place (replace an AppImage, hand a package to
// the system installer). The Windows build has none: an update opens the download page instead.
//
//   SelfUpdateState end = co_await driver->run(release, token, [this](SelfUpdateState s) { setState(s); });
//
// UI thread only.
#pragma once

#include "app/core/update/release_manifest.h"
#include "app/core/update/self_update/install_result.h"
#include "app/core/update/self_update/self_update_state.h"
#include "foundation/http/cancel_token.h"

#include "foundation/async/task.h"

#include <functional>
#include <optional>

namespace halvoren {

class SelfUpdateDriver {
 public:
  using Publish = std::function<void(const SelfUpdateState&)>;

  virtual ~SelfUpdateDriver() = default;
  // Publishes intermediate states and completes with the final one.
  virtual QCoro::Task<SelfUpdateState> run(ReleaseChannelEntry release, foundation::CancelToken cancel,
                                           Publish publish) = 0;
  // Whether a restart into the new version was started.
  // `startingNotice`: the desktop's handle of the notice that the new version is starting, for the client
  // that comes up next to withdraw (none: no notice with a handle shows).
  virtual QCoro::Task<bool> relaunch(std::optional<QString> startingNotice) = 0;
  // What already tells that an update cannot work here (no file to replace, a folder that takes no file);
  // none when it may. A driver that cannot tell beforehand reports none.
  virtual std::optional<InstallResult> preflight() { return std::nullopt; }
  // What earlier runs left for the release the manifest names (none: it names no newer one): ready to restart
  // into it when it is staged, failed(earlierDidNotStart) when it was started and did not come up; none when
  // nothing. What the manifest no longer names goes.
  virtual std::optional<SelfUpdateState> carriedOver(const std::optional<ReleaseChannelEntry>& named) {
    (void)named;
    return std::nullopt;
  }
};

}  // namespace halvoren
