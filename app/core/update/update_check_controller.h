// UpdateCheckController: runs the update check on a schedule and keeps its last result for the update banner,
// self-update and the update settings screen.
//
//   auto state = container.read(updateCheckControllerProvider);          // UpdateCheckState
//   co_await container.read(updateCheckControllerProvider.notifier())->check(/*force=*/true);
//
// Without an update channel (an install that is no AppImage) the state is "unavailable: channelUnsupported" at once and nothing
// is scheduled. With one, it checks 15 s after it is built, every hour, and whenever the app comes back to
// the front. UI thread only; lives as long as the container (rebuilt when the channel, source or version
// change).
#pragma once

#include "app/core/update/update_check_result.h"
#include "app/core/update/update_checker.h"
#include "foundation/async/timer.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <chrono>
#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class UpdateCheckController : public foundation::StateNotifier<UpdateCheckState> {
 public:
  static constexpr std::chrono::seconds kFirstCheckDelay{15};
  static constexpr std::chrono::seconds kCheckPeriod{3600};

  // Reads the channel, source, version and clock from `ref` and schedules the checks.
  explicit UpdateCheckController(foundation::Ref& ref);
  // Without a container: nothing is scheduled and the lifecycle is not followed (tests).
  UpdateCheckController(std::shared_ptr<UpdateChecker> checker, bool hasChannel,
                        std::shared_ptr<foundation::Clock> clock);

  // Publishes checking, awaits the checker, publishes the result; an unexpected failure becomes
  // "unavailable: unknown". Nothing is published once the controller is disposed.
  QCoro::Task<UpdateCheckResult> check(bool force);

  // Called by the lifecycle listener on every change of the app's foreground flag.
  void onResumedChanged(bool wasResumed, bool isResumed);

 private:
  void schedule();
  void checkInBackground();

  std::shared_ptr<UpdateChecker> checker_;
  std::shared_ptr<foundation::Clock> clock_;
  bool hasChannel_ = false;
  foundation::Timer first_;
  foundation::Timer periodic_;
};

}  // namespace halvoren
