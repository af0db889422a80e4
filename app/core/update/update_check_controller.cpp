#include "app/core/update/update_check_controller.h"

#include "app/core/update/update_providers.h"
#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

namespace halvoren {

namespace {

UpdateCheckState initialState(bool hasChannel, const foundation::Clock& clock) {
  if (hasChannel) return {};
  return UpdateCheckState{
      UpdateCheckResult::unavailable(UpdateUnavailableReason::channelUnsupported, clock.now()), false};
}

}  // namespace

UpdateCheckController::UpdateCheckController(std::shared_ptr<UpdateChecker> checker, bool hasChannel,
                                             std::shared_ptr<foundation::Clock> clock)
    : StateNotifier(initialState(hasChannel, *clock)),
      checker_(std::move(checker)),
      clock_(std::move(clock)),
      hasChannel_(hasChannel) {}

UpdateCheckController::UpdateCheckController(foundation::Ref& ref)
    : UpdateCheckController(
          std::make_shared<UpdateChecker>(
              ref.watch(releaseManifestSourceProvider), ref.watch(currentUpdateChannelProvider),
              ref.watch(appVersionProvider), ref.watch(foundation::clockProvider)),
          ref.read(currentUpdateChannelProvider).has_value(), ref.read(foundation::clockProvider)) {
  if (!hasChannel_) return;
  schedule();
  ref.listen(appResumedProvider, [this](const std::optional<bool>& previous, const bool& next) {
    onResumedChanged(previous.value_or(true), next);
  });
}

void UpdateCheckController::schedule() {
  first_ = clock_->singleShot(kFirstCheckDelay, [this] { checkInBackground(); });
  periodic_ = clock_->periodic(kCheckPeriod, [this] { checkInBackground(); });
}

void UpdateCheckController::onResumedChanged(bool wasResumed, bool isResumed) {
  if (hasChannel_ && isResumed && !wasResumed) checkInBackground();
}

void UpdateCheckController::checkInBackground() {
  if (!mounted()) return;
  foundation::spawn(check(false), QStringLiteral("[update]"));
}

QCoro::Task<UpdateCheckResult> UpdateCheckController::check(bool force) {
  auto alive = lifetimeToken();
  auto checker = checker_;
  auto clock = clock_;
  if (!state().checking) setState(UpdateCheckState{state().result, true});
  std::optional<UpdateCheckResult> result;
  try {
    result = co_await checker->check(force);
  } catch (...) {
    result = UpdateCheckResult::unavailable(UpdateUnavailableReason::unknown, clock->now());
  }
  if (alive) setState(UpdateCheckState{result, false});
  co_return UpdateCheckResult(*result);
}

}  // namespace halvoren
