#include "app/features/chat/application/voice/voice_player_controller.h"

#include "app/core/audio/audio_providers.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/application/voice/voice_clip_queue.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace halvoren {

namespace {

constexpr std::array<double, 3> kSpeeds = {1.0, 1.5, 2.0};
const QString kClipExtension = QStringLiteral(".m4a");

QCoro::Task<> prefetchClip(std::shared_ptr<AudioClipResolver> resolver, VoiceQueueEntry entry) {
  try {
    static_cast<void>(co_await resolver->resolve(entry.url, entry.cacheKey, kClipExtension));
  } catch (...) {
    // Only a head start: the clip is fetched again when it plays.
  }
}

}  // namespace

VoicePlayerController::VoicePlayerController(foundation::Ref& ref)
    : StateNotifier(VoicePlayerState{}),
      container_(&ref.container()),
      focus_(ref.read(audioFocusProvider)),
      backend_(ref.read(audioBackendProvider)) {
  // The focus holds a player that never reaches this controller once it has gone.
  focusHandle_ = makeGuardedAudioPlayer(lifetimeToken(), [this] { return stopForForeignPlayback(); });
  focus_->registerPlayer(AudioFocusOwner::voicePlayer, focusHandle_);
}

VoicePlayerController::~VoicePlayerController() { dispose(); }

void VoicePlayerController::onDispose() {
  positionSub_.cancel();
  completionSub_.cancel();
  focus_->unregister(AudioFocusOwner::voicePlayer);
}

QCoro::Task<> VoicePlayerController::toggle(qint64 clipId, QString url, std::optional<QString> cacheKey,
                                            std::optional<qint64> chatId,
                                            std::optional<foundation::Duration> fallbackDuration) {
  if (url.isEmpty()) co_return;
  const VoicePlayerState& s = state();
  const bool sameClip = s.clipId == clipId;
  if (sameClip && s.status == VoicePlayStatus::loading) co_return;  // repeated taps during a load
  if (sameClip && s.status == VoicePlayStatus::playing) {
    backend_->pause();
    VoicePlayerState next = state();
    next.status = VoicePlayStatus::paused;
    setState(std::move(next));
    co_return;
  }
  if (sameClip && s.status == VoicePlayStatus::paused) {
    co_await resume(generation_);
    co_return;
  }
  const quint64 generation = ++generation_;
  completed_ = false;
  chatId_ = chatId;
  co_await freshStart(generation, clipId, std::move(url), std::move(cacheKey), fallbackDuration);
}

QCoro::Task<> VoicePlayerController::resume(quint64 generation) {
  auto alive = lifetimeToken();
  std::shared_ptr<AudioSessionConfigurator> session = container_->read(audioSessionConfiguratorProvider);
  co_await session->configureForPlayback();
  if (!alive || !isCurrent(generation) || state().status != VoicePlayStatus::paused) co_return;
  VoicePlayerState next = state();
  if (completed_) {
    backend_->seek(foundation::Duration(0));
    completed_ = false;
    next.position = foundation::Duration(0);
  }
  next.status = VoicePlayStatus::playing;
  setState(std::move(next));
  backend_->play();
}

QCoro::Task<> VoicePlayerController::freshStart(quint64 generation, qint64 clipId, QString url,
                                                std::optional<QString> cacheKey,
                                                std::optional<foundation::Duration> fallbackDuration) {
  auto alive = lifetimeToken();
  std::shared_ptr<AudioFocus> focus = focus_;
  std::shared_ptr<AudioBackend> backend = backend_;
  foundation::ProviderContainer* container = container_;

  co_await focus->claim(AudioFocusOwner::voicePlayer);
  if (!alive || !isCurrent(generation)) co_return;
  if (!positionSub_.isActive()) {
    positionSub_ = backend->positions().listen([this](const foundation::Duration& p) { onPosition(p); });
  }
  if (!completionSub_.isActive()) {
    completionSub_ = backend->completions().listen([this](const AudioCompletion& c) { onCompleted(c); });
  }
  std::shared_ptr<AudioSessionConfigurator> session = container->read(audioSessionConfiguratorProvider);
  co_await session->configureForPlayback();
  if (!alive || !isCurrent(generation)) co_return;
  setState(VoicePlayerState{.clipId = clipId, .status = VoicePlayStatus::loading, .speed = state().speed});

  std::exception_ptr failure;
  try {
    std::shared_ptr<AudioClipResolver> resolver = container->read(audioClipResolverProvider);
    const QString path = co_await resolver->resolve(url, cacheKey, kClipExtension);
    if (!alive || !isCurrent(generation)) co_return;
    // Named, not a temporary of the co_await expression: g++ 12 destroys such a lambda twice.
    AudioFocus::Load load = [backend, path] { return backend->loadFile(path); };
    const AudioLoadResult loaded = co_await focus->loadIfOwner(AudioFocusOwner::voicePlayer, std::move(load));
    if (!alive || !isCurrent(generation)) co_return;
    if (!loaded.loaded) {
      // The focus gave up waiting for the player: show it, so that a tap tries again.
      throw Error(QStringLiteral("the audio player did not load the clip in time"));
    }
    backend->setSpeed(state().speed);
    foundation::Duration duration{0};
    if (loaded.duration && loaded.duration->count() != 0) {
      duration = *loaded.duration;
    } else if (fallbackDuration) {
      duration = *fallbackDuration;
    }
    VoicePlayerState next = state();
    next.status = VoicePlayStatus::playing;
    next.duration = duration;
    next.position = foundation::Duration(0);
    setState(std::move(next));
    backend->play();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    try {
      prefetchAfter(clipId);
    } catch (...) {
      // Only a head start: the next clip is fetched when it plays.
    }
    co_return;
  }
  foundation::debugPrint(QStringLiteral("voice playback failed: ") + foundation::describeException(failure));
  if (alive) showError(generation);
}

void VoicePlayerController::showError(quint64 generation) {
  if (!isCurrent(generation)) return;
  VoicePlayerState next = state();
  next.status = VoicePlayStatus::error;
  setState(std::move(next));
}

void VoicePlayerController::onPosition(foundation::Duration position) {
  if (completed_) return;
  const VoicePlayStatus status = state().status;
  if (status != VoicePlayStatus::playing && status != VoicePlayStatus::paused) return;
  VoicePlayerState next = state();
  next.position = position;
  setState(std::move(next));
}

void VoicePlayerController::onCompleted(const AudioCompletion& completion) {
  if (completion.failed) {
    // The clip stopped on an error after it had loaded: the bubble shows the failure, a tap retries.
    const VoicePlayStatus status = state().status;
    if (status != VoicePlayStatus::playing && status != VoicePlayStatus::paused) return;
    VoicePlayerState next = state();
    next.status = VoicePlayStatus::error;
    setState(std::move(next));
    return;
  }
  if (state().status != VoicePlayStatus::playing) return;
  completed_ = true;
  VoicePlayerState next = state();
  next.status = VoicePlayStatus::paused;
  next.position = foundation::Duration(0);
  setState(std::move(next));
  if (next.clipId) moveOnAfter(*next.clipId);
}

std::optional<VoiceQueueEntry> VoicePlayerController::nextClipAfter(qint64 clipId) const {
  if (!chatId_) return std::nullopt;
  const ChatKey key{*chatId_, std::nullopt};
  // The player never opens a chat of its own: only a chat that a view holds has its messages at hand.
  if (!container_->exists(chatControllerProvider(key))) return std::nullopt;
  try {
    const ChatState chat = container_->read(chatControllerProvider(key));
    return nextVoiceClipAfter(chat.messages, clipId, container_->read(chatMediaProxyProvider));
  } catch (...) {
    foundation::debugPrint(QStringLiteral("[VoicePlayer] the next clip is unknown: ") +
                           foundation::describeException(std::current_exception()));
    return std::nullopt;
  }
}

void VoicePlayerController::moveOnAfter(qint64 finishedClipId) {
  const std::optional<VoiceQueueEntry> next = nextClipAfter(finishedClipId);
  if (!next) return;
  foundation::spawn(
      toggle(next->messageId, next->url, next->cacheKey, chatId_, foundation::Duration(next->durationMs)),
      QStringLiteral("[VoicePlayer]"));
}

void VoicePlayerController::prefetchAfter(qint64 clipId) {
  const std::optional<VoiceQueueEntry> next = nextClipAfter(clipId);
  if (!next) return;
  foundation::spawn(prefetchClip(container_->read(audioClipResolverProvider), *next),
                    QStringLiteral("[VoicePlayer]"));
}

void VoicePlayerController::seekFraction(qint64 clipId, double fraction) {
  const VoicePlayerState& s = state();
  if (s.clipId != clipId || s.status == VoicePlayStatus::idle || s.status == VoicePlayStatus::error) return;
  if (s.duration.count() < 1) return;
  const double clamped = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
  const foundation::Duration target(std::llround(clamped * static_cast<double>(s.duration.count())));
  backend_->seek(target);
  completed_ = false;
  VoicePlayerState next = s;
  next.position = target;
  setState(std::move(next));
}

void VoicePlayerController::pauseIfCurrent(qint64 clipId) {
  if (state().clipId != clipId || state().status != VoicePlayStatus::playing) return;
  backend_->pause();
  VoicePlayerState next = state();
  next.status = VoicePlayStatus::paused;
  setState(std::move(next));
}

void VoicePlayerController::cycleSpeed() {
  const double current = state().speed;
  const auto found = std::find(kSpeeds.begin(), kSpeeds.end(), current);
  const double speed = found == kSpeeds.end()
                           ? kSpeeds.front()
                           : kSpeeds[(std::distance(kSpeeds.begin(), found) + 1) % kSpeeds.size()];
  VoicePlayerState next = state();
  next.speed = speed;
  const bool idle = next.status == VoicePlayStatus::idle;
  setState(std::move(next));
  if (!idle) backend_->setSpeed(speed);
}

QCoro::Task<> VoicePlayerController::stopForForeignPlayback() {
  ++generation_;  // a start still on its way is dropped too
  if (state().status == VoicePlayStatus::idle) co_return;
  if (state().status == VoicePlayStatus::playing) {
    try {
      backend_->pause();
    } catch (...) {
    }
  }
  completed_ = false;
  chatId_.reset();
  setState(VoicePlayerState{.speed = state().speed});
}

void VoicePlayerController::resetForLogout() {
  ++generation_;
  try {
    backend_->pause();
  } catch (...) {
    // Nothing to pause, or no player to reach: the reset goes on.
  }
  completed_ = false;
  chatId_.reset();
  focus_->release(AudioFocusOwner::voicePlayer);
  setState(VoicePlayerState{});
}

const foundation::NotifierProvider<VoicePlayerController> voicePlayerControllerProvider =
    foundation::NotifierProvider<VoicePlayerController>::keepAlive(
        QStringLiteral("voicePlayerControllerProvider"));

}  // namespace halvoren
