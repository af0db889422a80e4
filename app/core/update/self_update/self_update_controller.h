// SelfUpdateController: one self-update attempt at a time — find the release (a forced update check), run the
// platform driver, publish its progress, and relaunch when asked.
//
// The driver reports every chunk of the download; the state takes its progress at most every
// progressInterval (the newest report when the interval ends), so that a screen showing it repaints a few
// times a second instead of once per chunk. Every other state is published at once.
//
//   auto controller = container.read(selfUpdateControllerProvider.notifier());
//   SelfUpdateState end = co_await controller->start();      // std::nullopt: look the release up first
//   controller->cancel();
//
// Without a driver (this build) a run ends in failed(unsupported), or failed(noRelease) when the check finds
// no update. UI thread only; after dispose nothing more is published.
#pragma once

#include "app/core/update/self_update/self_update_driver.h"
#include "app/core/update/self_update/self_update_state.h"
#include "app/core/update/self_update/update_starting_notice.h"
#include "app/core/update/update_check_result.h"
#include "foundation/async/clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/reactive/state_notifier.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class SelfUpdateController : public foundation::StateNotifier<SelfUpdateState> {
 public:
  // A forced update check (UpdateCheckController::check(true)).
  using ForcedCheck = std::function<QCoro::Task<UpdateCheckResult>()>;

  static constexpr std::chrono::milliseconds progressInterval{250};

  // `startingNotice`: shown before the driver relaunches, withdrawn when it could not; none shows nothing.
  SelfUpdateController(ForcedCheck forcedCheck, std::shared_ptr<SelfUpdateDriver> driver,
                       std::shared_ptr<foundation::Clock> clock,
                       std::shared_ptr<UpdateStartingNotice> startingNotice = nullptr);

  // Joins the run in flight, if any.
  QCoro::Task<SelfUpdateState> start(std::optional<ReleaseChannelEntry> release = std::nullopt);
  // Only while a run is in flight.
  void cancel();
  // Only when no run is in flight: back to idle.
  void reset();
  // Only when ready to relaunch; a failed or impossible restart publishes ready with relaunchFailed.
  QCoro::Task<bool> relaunch();
  // An update check's answer: what earlier runs left for the release it names (a staged release offered
  // again, one that did not come up) becomes the state, while no run is in flight and nothing of this run's
  // own stands. An answer that could not read the manifest changes nothing.
  void carryOver(const UpdateCheckResult& result);
  // The release the previous run started did not come up (told once, by this start).
  void noteDidNotStart();
  // The member has read that: the release it names, when known, stays refused without being told again.
  void noteTold();

  bool isRunning() const;

 private:
  struct Shared;
  static QCoro::Task<SelfUpdateState> runGuarded(std::shared_ptr<Shared> shared,
                                                 std::optional<ReleaseChannelEntry> release);
  static QCoro::Task<SelfUpdateState> run(std::shared_ptr<Shared> shared,
                                          std::optional<ReleaseChannelEntry> release);

  std::shared_ptr<Shared> shared_;
};

}  // namespace halvoren
