#include "app/core/audio/audio_focus.h"

#include "foundation/async/with_timeout.h"

namespace halvoren {

namespace {

class GuardedAudioPlayer final : public SharedAudioPlayer {
 public:
  GuardedAudioPlayer(foundation::LifetimeToken alive, std::function<QCoro::Task<>()> stop)
      : alive_(std::move(alive)), stop_(std::move(stop)) {}
  QCoro::Task<> stopForForeignPlayback() override {
    if (!alive_) co_return;
    co_await stop_();
  }

 private:
  foundation::LifetimeToken alive_;
  std::function<QCoro::Task<>()> stop_;
};

}  // namespace

std::shared_ptr<SharedAudioPlayer> makeGuardedAudioPlayer(foundation::LifetimeToken alive,
                                                          std::function<QCoro::Task<>()> stop) {
  return std::make_shared<GuardedAudioPlayer>(std::move(alive), std::move(stop));
}

namespace {

foundation::SharedFuture<> settled() {
  foundation::Completer<> done;
  done.complete();
  return done.future();
}

}  // namespace

AudioFocus::AudioFocus(std::shared_ptr<foundation::Clock> clock)
    : clock_(std::move(clock)), chain_(settled()) {}

std::shared_ptr<SharedAudioPlayer> AudioFocus::registerPlayer(AudioFocusOwner owner,
                                                              std::shared_ptr<SharedAudioPlayer> player) {
  for (auto& entry : players_) {
    if (entry.first == owner) {
      entry.second = player;
      return player;
    }
  }
  players_.append({owner, player});
  return player;
}

void AudioFocus::unregister(AudioFocusOwner owner) {
  players_.removeIf([owner](const auto& entry) { return entry.first == owner; });
  release(owner);
}

void AudioFocus::release(AudioFocusOwner owner) {
  if (*current_ == owner) current_->reset();
}

QCoro::Task<> AudioFocus::claim(AudioFocusOwner owner) {
  *current_ = owner;
  const auto others = players_;  // registrations may change while players stop
  for (const auto& entry : others) {
    if (entry.first == owner || !entry.second) continue;
    auto player = entry.second;
    try {
      co_await player->stopForForeignPlayback();
    } catch (...) {
      // A player that cannot stop must not keep the new owner from playing.
    }
  }
}

QCoro::Task<AudioLoadResult> AudioFocus::loadIfOwner(AudioFocusOwner owner, Load load) {
  foundation::SharedFuture<AudioLoadResult> step(runStep(clock_, current_, chain_, owner, std::move(load)));
  // The next load waits for this one whatever its outcome.
  chain_ = foundation::SharedFuture<>(ignoreOutcome(step));
  co_return co_await step;
}

QCoro::Task<> AudioFocus::ignoreOutcome(foundation::SharedFuture<AudioLoadResult> step) {
  try {
    co_await step;
  } catch (...) {
  }
}

QCoro::Task<AudioLoadResult> AudioFocus::runStep(std::shared_ptr<foundation::Clock> clock,
                                                 std::shared_ptr<std::optional<AudioFocusOwner>> current,
                                                 foundation::SharedFuture<> previous, AudioFocusOwner owner,
                                                 Load load) {
  co_await previous;
  if (*current != owner) co_return AudioLoadResult{};
  bool timedOut = false;
  auto duration = co_await foundation::withTimeout(
      *clock, load(), std::chrono::duration_cast<foundation::Duration>(kLoadTimeout), [&timedOut] {
        timedOut = true;
        return std::optional<foundation::Duration>();
      });
  if (timedOut) co_return AudioLoadResult{};
  co_return AudioLoadResult{duration, true};
}

}  // namespace halvoren
