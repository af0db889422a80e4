#include "app/core/update/self_update/self_update_controller.h"

#include "foundation/async/debounce.h"
#include "foundation/async/error.h"

namespace halvoren {

// What a run needs after the controller may be gone: the run reaches the controller only through `alive`.
struct SelfUpdateController::Shared {
  ForcedCheck forcedCheck;
  std::shared_ptr<SelfUpdateDriver> driver;
  std::shared_ptr<foundation::Clock> clock;
  std::shared_ptr<UpdateStartingNotice> startingNotice;
  SelfUpdateController* owner = nullptr;
  foundation::LifetimeToken alive;
  bool cancelRequested = false;
  std::optional<foundation::CancelToken> token;
  std::optional<foundation::SharedFuture<SelfUpdateState>> inFlight;
  // Whether the state stands for what earlier runs left rather than for a run of this one.
  bool carried = false;

  void publish(const SelfUpdateState& state) const {
    if (alive) owner->setState(state);
  }
};

SelfUpdateController::SelfUpdateController(ForcedCheck forcedCheck, std::shared_ptr<SelfUpdateDriver> driver,
                                           std::shared_ptr<foundation::Clock> clock,
                                           std::shared_ptr<UpdateStartingNotice> startingNotice)
    : StateNotifier(SelfUpdateState::idle()), shared_(std::make_shared<Shared>()) {
  shared_->forcedCheck = std::move(forcedCheck);
  shared_->driver = std::move(driver);
  shared_->clock = std::move(clock);
  shared_->startingNotice = std::move(startingNotice);
  shared_->owner = this;
  shared_->alive = lifetimeToken();
}

bool SelfUpdateController::isRunning() const { return shared_->inFlight.has_value(); }

QCoro::Task<SelfUpdateState> SelfUpdateController::start(std::optional<ReleaseChannelEntry> release) {
  if (shared_->inFlight) {
    auto running = *shared_->inFlight;
    co_return co_await running;
  }
  shared_->cancelRequested = false;
  shared_->carried = false;
  foundation::SharedFuture<SelfUpdateState> future(runGuarded(shared_, std::move(release)));
  if (!future.isReady()) shared_->inFlight = future;
  co_return co_await future;
}

QCoro::Task<SelfUpdateState> SelfUpdateController::runGuarded(std::shared_ptr<Shared> shared,
                                                              std::optional<ReleaseChannelEntry> release) {
  SelfUpdateState end;
  std::exception_ptr failure;
  try {
    end = co_await run(shared, release);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    end = SelfUpdateState::failed(SelfUpdateFailure{SelfUpdateFailureKind::installFailed, std::nullopt,
                                                    foundation::describeException(failure)},
                                  release);
    shared->publish(end);
  }
  shared->inFlight.reset();
  shared->token.reset();
  co_return end;
}

QCoro::Task<SelfUpdateState> SelfUpdateController::run(std::shared_ptr<Shared> shared,
                                                       std::optional<ReleaseChannelEntry> release) {
  if (!release) {
    shared->publish(SelfUpdateState::of(SelfUpdateStateKind::checking));
    const UpdateCheckResult result = co_await shared->forcedCheck();
    if (shared->cancelRequested) {
      shared->publish(SelfUpdateState::idle());
      co_return SelfUpdateState::idle();
    }
    if (result.kind != UpdateCheckKind::available || !result.release) {
      const auto end = SelfUpdateState::failed({SelfUpdateFailureKind::noRelease}, std::nullopt);
      shared->publish(end);
      co_return end;
    }
    release = result.release;
  }
  if (!shared->driver) {
    const auto end = SelfUpdateState::failed({SelfUpdateFailureKind::unsupported}, release);
    shared->publish(end);
    co_return end;
  }
  foundation::CancelToken token;
  if (shared->cancelRequested) token.cancel();
  shared->token = token;
  auto driver = shared->driver;
  // One per run, so that the first progress of a new attempt shows at once; its pending report dies with it.
  auto progress = std::make_shared<foundation::Throttler>(*shared->clock, progressInterval);
  // Named first: a temporary owning lambda inside the co_await expression would be destroyed twice (g++ 12).
  SelfUpdateDriver::Publish publish = [shared, progress](const SelfUpdateState& s) {
    if (s.kind != SelfUpdateStateKind::downloading) {
      progress->cancel();
      shared->publish(s);
      return;
    }
    progress->call([shared, s] { shared->publish(s); });
  };
  const SelfUpdateState end = co_await driver->run(*release, token, publish);
  progress->cancel();
  shared->publish(end);
  co_return end;
}

void SelfUpdateController::cancel() {
  if (!shared_->inFlight) return;
  shared_->cancelRequested = true;
  if (shared_->token) shared_->token->cancel();
}

void SelfUpdateController::reset() {
  if (shared_->inFlight) return;
  shared_->carried = false;
  setState(SelfUpdateState::idle());
}

void SelfUpdateController::carryOver(const UpdateCheckResult& result) {
  if (shared_->inFlight || !shared_->driver || result.kind == UpdateCheckKind::unavailable) return;
  if (state().kind != SelfUpdateStateKind::idle && !shared_->carried) return;
  const std::optional<ReleaseChannelEntry> named =
      result.kind == UpdateCheckKind::available ? result.release : std::nullopt;
  std::optional<SelfUpdateState> found;
  try {
    found = shared_->driver->carriedOver(named);
  } catch (...) {
    found.reset();
  }
  const bool toldNow = state().failure && state().failure->kind == SelfUpdateFailureKind::didNotStart;
  if (toldNow) {
    // What this start tells stays; it names the release once the manifest does.
    if (found && found->failure)
      setState(SelfUpdateState::failed({SelfUpdateFailureKind::didNotStart}, named));
    return;
  }
  shared_->carried = true;
  setState(found.value_or(SelfUpdateState::idle()));
}

void SelfUpdateController::noteTold() {
  if (shared_->inFlight || !state().failure || state().failure->kind != SelfUpdateFailureKind::didNotStart)
    return;
  shared_->carried = true;
  setState(state().release
               ? SelfUpdateState::failed({SelfUpdateFailureKind::earlierDidNotStart}, state().release)
               : SelfUpdateState::idle());
}

void SelfUpdateController::noteDidNotStart() {
  if (shared_->inFlight || state().kind != SelfUpdateStateKind::idle) return;
  shared_->carried = true;
  setState(SelfUpdateState::failed({SelfUpdateFailureKind::didNotStart}, std::nullopt));
}

QCoro::Task<bool> SelfUpdateController::relaunch() {
  if (state().kind != SelfUpdateStateKind::readyToRelaunch) co_return false;
  auto shared = shared_;
  const QString version = state().version;
  bool started = false;
  if (shared->driver) {
    auto driver = shared->driver;
    // No window of ours exists from the exit until the new version's first screen: the desktop says what is
    // going on meanwhile. Shown first, since the driver's relaunch ends this process once the starter runs.
    auto notice = shared->startingNotice;
    std::optional<QString> handle;
    if (notice) handle = co_await notice->show(version);
    try {
      started = co_await driver->relaunch(handle);
    } catch (...) {
      started = false;
    }
    if (!started && notice) co_await notice->withdraw();
  }
  if (!started) shared->publish(SelfUpdateState::readyToRelaunch(version, /*relaunchFailed=*/true));
  co_return started;
}

}  // namespace halvoren
