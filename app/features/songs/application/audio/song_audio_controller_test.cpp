// The song recordings player over a fake audio player and a clip resolver answering from memory, both on the
// fake clock.
#include "app/features/songs/application/audio/song_audio_controller.h"

#include "app/core/audio/audio_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_audio_player.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::AudioProcessingState;
using foundation::Duration;

class SongAudioTestResolver final : public AudioClipResolver {
 public:
  QStringList resolved;  // url + " " + key + " " + extension
  QSet<QString> failing;
  foundation::Clock* clock = nullptr;
  Duration latency{0};

  QCoro::Task<QString> resolve(QString url, std::optional<QString> key,
                               std::optional<QString> extension) override {
    resolved.append(url + u' ' + key.value_or(u"-"_s) + u' ' + extension.value_or(u"-"_s));
    if (clock && latency > Duration{0}) co_await clock->delay(latency);
    if (failing.contains(url)) throw Error(u"download failed"_s);
    co_return u"/cache/"_s + key.value_or(QString()) + extension.value_or(QString());
  }
};

SongAudio recording(qint64 id, std::optional<Duration> duration = std::nullopt) {
  return SongAudio{.id = id,
                   .title = u"Take %1"_s.arg(id),
                   .mediaKey = u"songs/%1.mp3"_s.arg(id),
                   .position = id,
                   .contentType = u"Audio/MPEG; charset=x"_s,
                   .duration = duration};
}

class SongAudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resolver->clock = clock.get();
    port->clock = clock.get();
    std::shared_ptr<AudioClipResolver> sharedResolver = resolver;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
        audioPlayerPortProvider.overrideWithValue(std::shared_ptr<foundation::AudioPlayer>(port)),
        audioClipResolverProvider.overrideWith([sharedResolver](foundation::Ref&) { return sharedResolver; }),
        songMediaProxyProvider.overrideWithValue(SongMediaProxy(u"https://api.example.com"_s)),
    });
    sub = container->listen(songAudioControllerProvider,
                            [this](const auto&, const SongAudioPlayerState& s) { states.append(s); });
  }
  void TearDown() override {
    sub.cancel();
    settle();
    container.reset();
    settle();
  }
  void settle() { foundation::testing::settleUi(*clock); }
  void advance(Duration d) {
    clock->advance(d);
    settle();
  }
  std::shared_ptr<SongAudioController> player() {
    return container->read(songAudioControllerProvider.notifier());
  }
  SongAudioPlayerState state() { return container->read(songAudioControllerProvider); }
  void toggle(const SongAudio& audio, const QString& song = u"Amazing Grace"_s) {
    foundation::spawn(player()->toggle(audio, song), u"[test]"_s);
    settle();
  }
  void run(QCoro::Task<> task) {
    foundation::spawn(std::move(task), u"[test]"_s);
    settle();
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeAudioPlayer> port = std::make_shared<foundation::FakeAudioPlayer>();
  std::shared_ptr<SongAudioTestResolver> resolver = std::make_shared<SongAudioTestResolver>();
  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription sub;
  QList<SongAudioPlayerState> states;
};

TEST_F(SongAudioControllerTest, ATapLoadsThroughTheCacheAndPlaysThenPausesAndResumes) {
  port->duration = 185s;
  toggle(recording(7));
  EXPECT_EQ(
      resolver->resolved,
      QStringList{u"https://api.example.com/api/v1/media/song/songs/7.mp3/original song-audio:7 .mp3"_s});
  EXPECT_EQ(port->loads, QStringList{u"/cache/song-audio:7.mp3"_s});
  EXPECT_EQ(state(), (SongAudioPlayerState{.audioId = 7,
                                           .audioTitle = u"Take 7"_s,
                                           .songTitle = u"Amazing Grace"_s,
                                           .status = SongAudioStatus::playing,
                                           .duration = 185s}));
  ASSERT_GE(states.size(), 2);
  EXPECT_EQ(states[states.size() - 2].status, SongAudioStatus::loading);
  EXPECT_TRUE(port->playing);

  port->reportPosition(50s);
  settle();
  EXPECT_EQ(state().position, 50s);
  toggle(recording(7));
  EXPECT_EQ(state().status, SongAudioStatus::paused);
  EXPECT_FALSE(port->playing);
  toggle(recording(7));
  EXPECT_EQ(state().status, SongAudioStatus::playing);
  EXPECT_EQ(state().position, 50s) << "resumes where it paused";
  EXPECT_EQ(port->loads.size(), 1);
}

TEST_F(SongAudioControllerTest, ALaterToggleSupersedesALoadAndTapsOnTheLoadingRowDoNothing) {
  resolver->latency = 1s;
  toggle(recording(1));
  EXPECT_EQ(state().status, SongAudioStatus::loading);
  toggle(recording(1));
  EXPECT_EQ(resolver->resolved.size(), 1) << "a tap on the loading row does nothing";

  toggle(recording(2));
  EXPECT_EQ(state().audioId, 2);
  advance(2s);
  EXPECT_EQ(state().audioId, 2);
  EXPECT_EQ(state().status, SongAudioStatus::playing);
  EXPECT_EQ(port->loads, QStringList{u"/cache/song-audio:2.mp3"_s}) << "the first file is never loaded";
  for (const SongAudioPlayerState& s : states) {
    if (s.audioId == 1) {
      EXPECT_EQ(s.status, SongAudioStatus::loading) << "the superseded load touched nothing";
    }
  }
}

TEST_F(SongAudioControllerTest, AChoiceOfTheSameRecordingAgainDropsTheEarlierLoadToo) {
  resolver->latency = 1s;
  toggle(recording(1));
  toggle(recording(2));
  advance(500ms);  // the first resolve is still running
  run(player()->stop());
  toggle(recording(1));
  advance(3s);
  EXPECT_EQ(state().status, SongAudioStatus::playing);
  EXPECT_EQ(port->loads, QStringList{u"/cache/song-audio:1.mp3"_s})
      << "one load of the file, by the last choice";
}

TEST_F(SongAudioControllerTest, TheEndOfTheFileLeavesItPausedAtZeroAndTheNextResumeStartsOver) {
  toggle(recording(1));
  port->reportPosition(3900ms);
  port->reportState(AudioProcessingState::completed);
  settle();
  EXPECT_EQ(state().status, SongAudioStatus::paused);
  EXPECT_EQ(state().position, 0ms);
  port->reportPosition(4000ms);  // a late report after the end
  settle();
  EXPECT_EQ(state().position, 0ms);

  toggle(recording(1));
  EXPECT_EQ(port->lastSeek, 0ms);
  EXPECT_EQ(state().status, SongAudioStatus::playing);

  // Ended again, then sought: the resume plays on from the sought point.
  port->reportState(AudioProcessingState::ready);
  port->reportState(AudioProcessingState::completed);
  settle();
  port->lastSeek.reset();
  player()->seekFraction(0.5);
  EXPECT_EQ(port->lastSeek, 2000ms);
  toggle(recording(1));
  EXPECT_EQ(port->lastSeek, 2000ms);
  EXPECT_EQ(state().position, 2000ms);
}

TEST_F(SongAudioControllerTest, SeekingAndRewinding) {
  port->duration = 200s;
  toggle(recording(1));
  const struct {
    double fraction;
    Duration position;
  } seeks[] = {{0.25, 50s}, {1.0, 200s}, {7.0, 200s}, {-1.0, 0ms}, {0.0012345, 247ms}};
  for (const auto& c : seeks) {
    player()->seekFraction(c.fraction);
    EXPECT_EQ(state().position, c.position) << c.fraction;
  }
  player()->seekFraction(0.2);  // 40 s
  player()->rewind();
  EXPECT_EQ(state().position, 25s);
  player()->seekFraction(0.05);  // 10 s
  player()->rewind();
  EXPECT_EQ(state().position, 0ms) << "never below zero";
  EXPECT_EQ(port->lastSeek, 0ms);
}

TEST_F(SongAudioControllerTest, TheLengthComesFromThePlayerElseTheServerAndSeekingNeedsOne) {
  port->duration = 0ms;
  toggle(recording(1, 185s));
  EXPECT_EQ(state().duration, 185s) << "the server's length when the player reports zero";

  port->duration = std::nullopt;
  toggle(recording(2));
  EXPECT_EQ(state().duration, 0ms);
  port->lastSeek.reset();
  player()->seekFraction(0.5);
  EXPECT_FALSE(port->lastSeek.has_value()) << "no seek without a length";
  EXPECT_EQ(state().position, 0ms);
}

TEST_F(SongAudioControllerTest, FailuresEndInErrorAndATapRetries) {
  resolver->failing.insert(u"https://api.example.com/api/v1/media/song/songs/1.mp3/original"_s);
  toggle(recording(1));
  EXPECT_EQ(state().status, SongAudioStatus::error);
  EXPECT_EQ(state().audioId, 1);
  player()->seekFraction(0.5);
  player()->rewind();
  EXPECT_FALSE(port->lastSeek.has_value()) << "no seeking after an error";

  resolver->failing.clear();
  run(player()->toggleLoaded());
  EXPECT_EQ(state().status, SongAudioStatus::playing);

  port->failLoad = true;
  toggle(recording(2));
  EXPECT_EQ(state().status, SongAudioStatus::error);
  EXPECT_EQ(state().audioId, 2);

  SongAudio silent = recording(3);
  silent.mediaKey = QString();
  toggle(silent);
  EXPECT_EQ(state().audioId, 2) << "a recording without a file cannot be started";
}

TEST_F(SongAudioControllerTest, AnErrorWhilePlayingOrPausedEndsInErrorAndATapRetries) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    toggle(recording(1));
    if (paused) toggle(recording(1));
    ASSERT_EQ(state().status, paused ? SongAudioStatus::paused : SongAudioStatus::playing);
    port->reportState(AudioProcessingState::failed);
    settle();
    EXPECT_EQ(state().status, SongAudioStatus::error) << "nothing plays any more";
    EXPECT_EQ(state().audioId, 1);

    toggle(recording(1));
    EXPECT_EQ(state().status, SongAudioStatus::playing);
    port->reportState(AudioProcessingState::ready);
    toggle(recording(1));  // paused, so that the next round starts from a tap
  }
}

TEST_F(SongAudioControllerTest, ALoadThatTimesOutLeavesTheControlUsable) {
  port->loadLatency = 60s;
  toggle(recording(1));
  EXPECT_EQ(state().status, SongAudioStatus::loading);
  advance(AudioFocus::kLoadTimeout + 1s);
  EXPECT_EQ(state().status, SongAudioStatus::error) << "never loading for ever";
  EXPECT_EQ(state().audioId, 1);

  port->loadLatency = 0ms;
  toggle(recording(1));
  advance(60s);  // the first load's late answer arrives and is dropped
  EXPECT_EQ(state().status, SongAudioStatus::playing) << "a tap on it tries again";
  EXPECT_EQ(port->loads.size(), 2);
}

TEST_F(SongAudioControllerTest, AnotherOwnerTakingTheFocusStopsThePlayer) {
  toggle(recording(1));
  ASSERT_EQ(state().status, SongAudioStatus::playing);
  std::shared_ptr<AudioFocus> focus = container->read(audioFocusProvider);
  run(focus->claim(AudioFocusOwner::voicePlayer));  // a voice message starts
  EXPECT_EQ(state(), SongAudioPlayerState{});
  EXPECT_FALSE(port->playing);
  EXPECT_EQ(focus->currentOwner(), AudioFocusOwner::voicePlayer) << "the voice player keeps the focus";
  EXPECT_FALSE(player()->current().has_value());

  // A load on its way when the voice player claims the focus ends without touching the state.
  port->loadLatency = 1s;
  toggle(recording(2));
  run(focus->claim(AudioFocusOwner::voiceRecorder));
  advance(2s);
  EXPECT_EQ(state(), SongAudioPlayerState{});

  const int pauses = port->pauses;
  run(player()->stopForForeignPlayback());
  EXPECT_EQ(port->pauses, pauses) << "idle: nothing to stop";
}

TEST_F(SongAudioControllerTest, StopOnlyForTheGivenRecordings) {
  toggle(recording(1));
  run(player()->stopIfAnyOf({2, 3}));
  EXPECT_EQ(state().status, SongAudioStatus::playing);
  toggle(recording(1));  // paused
  run(player()->stopIfAnyOf({1}));
  EXPECT_EQ(state(), SongAudioPlayerState{});
  std::shared_ptr<AudioFocus> focus = container->read(audioFocusProvider);
  EXPECT_FALSE(focus->currentOwner().has_value()) << "the focus is released";
}

}  // namespace
}  // namespace halvoren
