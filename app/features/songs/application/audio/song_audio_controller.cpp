#include "app/features/songs/application/audio/song_audio_controller.h"

#include "app/core/audio/audio_providers.h"
#include "app/core/config/config_providers.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/di/provider_container.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

SongAudioController::SongAudioController(foundation::Ref& ref)
    : StateNotifier(SongAudioPlayerState{}),
      container_(&ref.container()),
      focus_(ref.read(audioFocusProvider)),
      backend_(ref.read(audioBackendProvider)) {
  // The focus holds a player that never reaches this controller once it has gone.
  focusHandle_ = makeGuardedAudioPlayer(lifetimeToken(), [this] { return stopForForeignPlayback(); });
  focus_->registerPlayer(AudioFocusOwner::songAudioPlayer, focusHandle_);
}

SongAudioController::~SongAudioController() { dispose(); }

void SongAudioController::onDispose() {
  positionSub_.cancel();
  completionSub_.cancel();
  focus_->unregister(AudioFocusOwner::songAudioPlayer);
}

QCoro::Task<> SongAudioController::toggle(SongAudio audio, QString songTitle) {
  if (!audio.isPlayable()) co_return;
  const SongAudioPlayerState& s = state();
  const bool same = s.audioId == audio.id;
  if (same && s.status == SongAudioStatus::loading) co_return;
  if (same && s.status == SongAudioStatus::playing) {
    backend_->pause();
    setState(state().copyWith(SongAudioStatus::paused, state().position, state().duration));
    co_return;
  }
  if (same && s.status == SongAudioStatus::paused) {
    co_await resume(generation_);
    co_return;
  }
  const quint64 generation = ++generation_;
  completed_ = false;
  current_ = audio;
  co_await load(generation, std::move(audio), std::move(songTitle));
}

QCoro::Task<> SongAudioController::toggleLoaded() {
  if (!current_) co_return;
  co_await toggle(*current_, state().songTitle);
}

QCoro::Task<> SongAudioController::resume(quint64 generation) {
  auto alive = lifetimeToken();
  const std::optional<qint64> audioId = state().audioId;
  std::shared_ptr<AudioSessionConfigurator> session = container_->read(audioSessionConfiguratorProvider);
  co_await session->configureForPlayback();
  if (!alive || !audioId || !isCurrent(generation, *audioId) || state().status != SongAudioStatus::paused) {
    co_return;
  }
  foundation::Duration position = state().position;
  if (completed_) {
    backend_->seek(foundation::Duration(0));
    completed_ = false;
    position = foundation::Duration(0);
  }
  setState(state().copyWith(SongAudioStatus::playing, position, state().duration));
  backend_->play();
}

QCoro::Task<> SongAudioController::load(quint64 generation, SongAudio audio, QString songTitle) {
  auto alive = lifetimeToken();
  std::shared_ptr<AudioFocus> focus = focus_;
  std::shared_ptr<AudioBackend> backend = backend_;
  foundation::ProviderContainer* container = container_;

  co_await focus->claim(AudioFocusOwner::songAudioPlayer);
  if (!alive || generation != generation_) co_return;
  if (!positionSub_.isActive()) {
    positionSub_ = backend->positions().listen([this](const foundation::Duration& p) { onPosition(p); });
  }
  if (!completionSub_.isActive()) {
    completionSub_ = backend->completions().listen([this](const AudioCompletion& c) { onCompleted(c); });
  }
  std::shared_ptr<AudioSessionConfigurator> session = container->read(audioSessionConfiguratorProvider);
  co_await session->configureForPlayback();
  if (!alive || generation != generation_) co_return;
  setState(SongAudioPlayerState{.audioId = audio.id,
                                .audioTitle = audio.title,
                                .songTitle = songTitle,
                                .status = SongAudioStatus::loading});

  std::exception_ptr failure;
  try {
    const SongMediaProxy proxy = container->read(songMediaProxyProvider);
    std::shared_ptr<AudioClipResolver> resolver = container->read(audioClipResolverProvider);
    const QString path = co_await resolver->resolve(
        proxy.original(*audio.mediaKey), songAudioCacheKey(audio.id), audioFileExtension(audio.contentType));
    if (!alive || !isCurrent(generation, audio.id)) co_return;
    // Named, not a temporary of the co_await expression: g++ 12 destroys such a lambda twice.
    AudioFocus::Load fileLoad = [backend, path] { return backend->loadFile(path); };
    const AudioLoadResult loaded =
        co_await focus->loadIfOwner(AudioFocusOwner::songAudioPlayer, std::move(fileLoad));
    if (!alive || !isCurrent(generation, audio.id)) co_return;
    if (!loaded.loaded) {
      // Another owner taking the focus has already stopped this player (and so changed the state); what is
      // left is the focus giving up after its time limit. Waiting on would leave the row "loading" with every
      // tap on it ignored, so the attempt ends as a failure that a tap retries.
      throw Error(u"the audio player did not load the recording in time"_s);
    }
    backend->setSpeed(1.0);
    foundation::Duration duration{0};
    if (loaded.duration && loaded.duration->count() != 0) {
      duration = *loaded.duration;
    } else if (audio.duration) {
      duration = *audio.duration;
    }
    setState(state().copyWith(SongAudioStatus::playing, foundation::Duration(0), duration));
    backend->play();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  foundation::debugPrint(u"song audio playback failed: "_s + foundation::describeException(failure));
  if (alive) fail(generation, audio.id);
}

void SongAudioController::fail(quint64 generation, qint64 audioId) {
  if (!isCurrent(generation, audioId)) return;
  setState(state().copyWith(SongAudioStatus::error, state().position, state().duration));
}

void SongAudioController::onPosition(foundation::Duration position) {
  if (completed_) return;
  const SongAudioStatus status = state().status;
  if (status != SongAudioStatus::playing && status != SongAudioStatus::paused) return;
  setState(state().copyWith(status, position, state().duration));
}

void SongAudioController::onCompleted(const AudioCompletion& completion) {
  if (completion.failed) {
    // The recording stopped on an error after it had loaded: the row shows the failure, a tap retries.
    const SongAudioStatus status = state().status;
    if (status != SongAudioStatus::playing && status != SongAudioStatus::paused) return;
    setState(state().copyWith(SongAudioStatus::error, state().position, state().duration));
    return;
  }
  if (state().status != SongAudioStatus::playing) return;
  completed_ = true;
  setState(state().copyWith(SongAudioStatus::paused, foundation::Duration(0), state().duration));
}

bool SongAudioController::canSeek() const {
  const SongAudioPlayerState& s = state();
  return s.audioId && s.status != SongAudioStatus::idle && s.status != SongAudioStatus::error;
}

void SongAudioController::seekFraction(double fraction) {
  if (!canSeek() || state().duration.count() <= 0) return;
  const double clamped = std::clamp(fraction, 0.0, 1.0);
  const foundation::Duration target(
      static_cast<qint64>(std::llround(clamped * static_cast<double>(state().duration.count()))));
  backend_->seek(target);
  completed_ = false;
  setState(state().copyWith(state().status, target, state().duration));
}

void SongAudioController::rewind() {
  if (!canSeek()) return;
  const foundation::Duration target = std::max(foundation::Duration(0), state().position - kRewindStep);
  backend_->seek(target);
  completed_ = false;
  setState(state().copyWith(state().status, target, state().duration));
}

QCoro::Task<> SongAudioController::stop() {
  ++generation_;  // a load still on its way ends quietly
  try {
    backend_->pause();
  } catch (...) {
    // Nothing to pause, or no player to reach: the player still goes back to idle.
  }
  completed_ = false;
  current_.reset();
  focus_->release(AudioFocusOwner::songAudioPlayer);
  setState(SongAudioPlayerState{});
  co_return;
}

QCoro::Task<> SongAudioController::stopIfAnyOf(QList<qint64> ids) {
  if (!state().audioId || !ids.contains(*state().audioId)) co_return;
  co_await stop();
}

QCoro::Task<> SongAudioController::stopForForeignPlayback() {
  if (state().status == SongAudioStatus::idle) co_return;
  co_await stop();
}

const foundation::NotifierProvider<SongAudioController> songAudioControllerProvider =
    foundation::NotifierProvider<SongAudioController>::keepAlive(u"songAudioControllerProvider"_s);

const foundation::Provider<SongMediaProxy> songMediaProxyProvider =
    foundation::Provider<SongMediaProxy>::autoDispose(u"songMediaProxyProvider"_s, [](foundation::Ref& ref) {
      return SongMediaProxy(ref.watch(appEnvironmentProvider).apiBaseUrl());
    });

}  // namespace halvoren
