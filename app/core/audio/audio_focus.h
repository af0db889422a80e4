// AudioFocus: which feature owns the one shared audio player. Claiming it stops the other players; loads run
// one after another, are skipped for an owner that lost the focus while waiting, and give up after 15 s.
//
//   focus->registerPlayer(AudioFocusOwner::voicePlayer, self);
//   co_await focus->claim(AudioFocusOwner::voicePlayer);             // the song player stops
//   auto r = co_await focus->loadIfOwner(AudioFocusOwner::voicePlayer, [b, path] { return b->loadFile(path);
//   }); if (!r.loaded) co_return;                                         // another owner took over, or
//   time-out
//
// UI thread only; lives as long as the container (audioFocusProvider). A load's late result after its
// time-out is dropped; the load itself is not cancelled.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/async/duration.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/shared_future.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QPair>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

enum class AudioFocusOwner { voicePlayer, voiceRecorder, songAudioPlayer };

// What a feature's player offers the focus.
class SharedAudioPlayer {
 public:
  virtual ~SharedAudioPlayer() = default;
  // Another owner took the player: the voice player pauses and resets to idle, the song player stops.
  virtual QCoro::Task<> stopForForeignPlayback() = 0;
};

// What the focus holds of a player whose owner may go first: `stop` runs only while `alive` holds.
//   focus->registerPlayer(owner, makeGuardedAudioPlayer(lifetimeToken(), [this] { return stop(); }));
std::shared_ptr<SharedAudioPlayer> makeGuardedAudioPlayer(foundation::LifetimeToken alive,
                                                          std::function<QCoro::Task<>()> stop);

struct AudioLoadResult {
  std::optional<foundation::Duration> duration;
  bool loaded = false;
  bool operator==(const AudioLoadResult&) const = default;
};

class AudioFocus {
 public:
  static constexpr std::chrono::seconds kLoadTimeout{15};
  using Load = std::function<QCoro::Task<std::optional<foundation::Duration>>()>;

  explicit AudioFocus(std::shared_ptr<foundation::Clock> clock);

  // Replaces an earlier registration of the same owner; returns `player`.
  std::shared_ptr<SharedAudioPlayer> registerPlayer(AudioFocusOwner owner,
                                                    std::shared_ptr<SharedAudioPlayer> player);
  // Also releases the focus when that owner held it.
  void unregister(AudioFocusOwner owner);
  // Only the current owner can release.
  void release(AudioFocusOwner owner);
  // `owner` is current at once; every other registered player is then stopped in registration order, each
  // failure ignored.
  QCoro::Task<> claim(AudioFocusOwner owner);
  // Waits for the loads queued before it; skips when `owner` is no longer current; a load failure other than
  // the time-out reaches the caller.
  QCoro::Task<AudioLoadResult> loadIfOwner(AudioFocusOwner owner, Load load);

  std::optional<AudioFocusOwner> currentOwner() const { return *current_; }

 private:
  static QCoro::Task<AudioLoadResult> runStep(std::shared_ptr<foundation::Clock> clock,
                                              std::shared_ptr<std::optional<AudioFocusOwner>> current,
                                              foundation::SharedFuture<> previous, AudioFocusOwner owner,
                                              Load load);
  static QCoro::Task<> ignoreOutcome(foundation::SharedFuture<AudioLoadResult> step);

  std::shared_ptr<foundation::Clock> clock_;
  QList<QPair<AudioFocusOwner, std::shared_ptr<SharedAudioPlayer>>> players_;
  // Shared with running steps, which may outlive the focus.
  std::shared_ptr<std::optional<AudioFocusOwner>> current_ =
      std::make_shared<std::optional<AudioFocusOwner>>();
  foundation::SharedFuture<> chain_;
};

}  // namespace halvoren
