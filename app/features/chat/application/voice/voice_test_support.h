// Voice notes over fakes: the open-chat controller's fixture with a fake microphone recorder writing into a
// temporary folder, a fake audio player and a clip resolver that answers from memory (after `resolveLatency`
// on the fake clock). One container holds the recorder, the player and the open chat.
//
//   makeContainer();
//   auto recorder = recorderController();
//   start(recorder);
//   advance(700ms);
//   auto note = stop(recorder);
//
// Tests only. UI thread.
#pragma once

#include "app/core/audio/audio_providers.h"
#include "app/features/chat/application/conversation/chat_controller_test_support.h"
#include "app/features/chat/application/voice/voice_player_controller.h"
#include "app/features/chat/application/voice/voice_recorder_backend.h"
#include "app/features/chat/application/voice/voice_recorder_controller.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"

#include "foundation/async/shared_future.h"
#include "foundation/ports/fake_audio_player.h"
#include "foundation/ports/fake_audio_recorder.h"

#include <QtCore/QTemporaryDir>

namespace halvoren::testing {

class FakeClipResolver final : public AudioClipResolver {
 public:
  QStringList resolved;  // the URLs asked for, in order
  QSet<QString> failing;
  foundation::Clock* clock = nullptr;
  foundation::Duration latency{0};

  QCoro::Task<QString> resolve(QString url, std::optional<QString>,
                               std::optional<QString> extension) override {
    resolved.append(url);
    if (clock && latency > foundation::Duration{0}) co_await clock->delay(latency);
    if (failing.contains(url)) throw Error(QStringLiteral("download failed: ") + url);
    co_return url + extension.value_or(QString());
  }
};

class VoiceTestBase : public ChatControllerTestBase {
 protected:
  void SetUp() override {
    ChatControllerTestBase::SetUp();
    resolver->clock = clock.get();
    player->clock = clock.get();
  }
  void TearDown() override {
    recorderSub_.cancel();
    playerSub_.cancel();
    settle();
    ChatControllerTestBase::TearDown();
  }

  void makeContainer() {
    std::vector<foundation::Override> all = overrides();
    std::shared_ptr<AudioClipResolver> sharedResolver = resolver;
    all.push_back(
        audioRecorderPortProvider.overrideWithValue(std::shared_ptr<foundation::AudioRecorder>(recorder)));
    all.push_back(
        audioPlayerPortProvider.overrideWithValue(std::shared_ptr<foundation::AudioPlayer>(player)));
    all.push_back(audioClipResolverProvider.overrideWith(
        [sharedResolver](foundation::Ref&) { return sharedResolver; }));
    all.push_back(voiceRecordingDirectoryProvider.overrideWithValue(recordings.path()));
    all.push_back(
        chatMediaProxyProvider.overrideWithValue(ChatMediaProxy(QStringLiteral("https://api.example.com"))));
    container = std::make_unique<foundation::ProviderContainer>(std::move(all));
  }

  // The recorder, kept alive by a listener as a composer would.
  std::shared_ptr<VoiceRecorderController> recorderController() {
    if (!recorderSub_.isActive()) {
      recorderSub_ =
          container->listen(voiceRecorderControllerProvider,
                            [this](const auto&, const VoiceRecorderState& s) { recorderStates.append(s); });
    }
    return container->read(voiceRecorderControllerProvider.notifier());
  }
  void releaseRecorder() {
    recorderSub_.cancel();
    settle();
  }
  std::shared_ptr<VoicePlayerController> playerController() {
    if (!playerSub_.isActive()) {
      playerSub_ =
          container->listen(voicePlayerControllerProvider,
                            [this](const auto&, const VoicePlayerState& s) { playerStates.append(s); });
    }
    return container->read(voicePlayerControllerProvider.notifier());
  }
  VoiceRecorderState recorderState() { return container->read(voiceRecorderControllerProvider); }
  VoicePlayerState playerState() { return container->read(voicePlayerControllerProvider); }

  bool start(const std::shared_ptr<VoiceRecorderController>& r, bool locked = false) {
    foundation::SharedFuture<bool> started(r->start(locked));
    settle();
    return started.isReady() && started.result();
  }
  // The stop's outcome once everything it waits for has happened.
  std::optional<VoiceRecording> stop(const std::shared_ptr<VoiceRecorderController>& r, bool cancel = false) {
    foundation::SharedFuture<std::optional<VoiceRecording>> stopped(r->stop(cancel));
    settle();
    EXPECT_TRUE(stopped.isReady()) << "the stop is still waiting";
    return stopped.isReady() ? stopped.result() : std::nullopt;
  }
  void toggle(qint64 clipId, const QString& url, std::optional<qint64> chatId = std::nullopt,
              std::optional<foundation::Duration> fallback = std::nullopt) {
    foundation::spawn(playerController()->toggle(clipId, url, std::nullopt, chatId, fallback),
                      QStringLiteral("[test]"));
    settle();
  }

  QTemporaryDir recordings;
  std::shared_ptr<foundation::FakeAudioRecorder> recorder = std::make_shared<foundation::FakeAudioRecorder>();
  std::shared_ptr<foundation::FakeAudioPlayer> player = std::make_shared<foundation::FakeAudioPlayer>();
  std::shared_ptr<FakeClipResolver> resolver = std::make_shared<FakeClipResolver>();
  QList<VoiceRecorderState> recorderStates;
  QList<VoicePlayerState> playerStates;

 private:
  foundation::Subscription recorderSub_;
  foundation::Subscription playerSub_;
};

}  // namespace halvoren::testing
