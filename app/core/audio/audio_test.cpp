#include "app/core/audio/audio_backend.h"
#include "app/core/audio/audio_clip_resolver.h"
#include "app/core/audio/audio_focus.h"
#include "app/core/audio/audio_providers.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_audio_player.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::testing::runAsync;

class RecordingPlayer final : public SharedAudioPlayer {
 public:
  RecordingPlayer(QStringList& log, QString name, bool fails = false)
      : log_(log), name_(std::move(name)), fails_(fails) {}
  QCoro::Task<> stopForForeignPlayback() override {
    log_.append(name_);
    if (fails_) throw Error(u"cannot stop"_s);
    co_return;
  }

 private:
  QStringList& log_;
  QString name_;
  bool fails_;
};

QCoro::Task<std::optional<foundation::Duration>> slowLoad(foundation::Clock* clock,
                                                          foundation::Duration takes, QStringList* log,
                                                          QString name) {
  log->append(name + u" start"_s);
  co_await clock->delay(takes);
  log->append(name + u" end"_s);
  co_return foundation::Duration(1234);
}

class AudioFocusTest : public ::testing::Test {
 protected:
  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  AudioFocus focus{clock};
  QStringList log;
};

TEST_F(AudioFocusTest, ClaimStopsEveryOtherPlayerEvenWhenOneFails) {
  focus.registerPlayer(AudioFocusOwner::voicePlayer,
                       std::make_shared<RecordingPlayer>(log, u"voice"_s, true));
  runAsync(*clock, [&] { return focus.claim(AudioFocusOwner::voicePlayer); });
  EXPECT_TRUE(log.isEmpty()) << "no other player: nothing to stop";

  focus.registerPlayer(AudioFocusOwner::songAudioPlayer, std::make_shared<RecordingPlayer>(log, u"song"_s));
  runAsync(*clock, [&] { return focus.claim(AudioFocusOwner::songAudioPlayer); });
  EXPECT_EQ(log, QStringList{u"voice"_s});
  EXPECT_EQ(focus.currentOwner(), AudioFocusOwner::songAudioPlayer);

  focus.release(AudioFocusOwner::voicePlayer);
  EXPECT_EQ(focus.currentOwner(), AudioFocusOwner::songAudioPlayer) << "only the owner releases";
  focus.unregister(AudioFocusOwner::songAudioPlayer);
  EXPECT_EQ(focus.currentOwner(), std::nullopt);
}

TEST_F(AudioFocusTest, LoadsRunInTurnTimeOutAfter15SecondsAndSkipALostOwner) {
  runAsync(*clock, [&] { return focus.claim(AudioFocusOwner::voicePlayer); });
  const auto results = runAsync(*clock, [&]() -> QCoro::Task<QList<AudioLoadResult>> {
    auto first = focus.loadIfOwner(AudioFocusOwner::voicePlayer,
                                   [&] { return slowLoad(clock.get(), 20s, &log, u"a"_s); });
    auto second = focus.loadIfOwner(AudioFocusOwner::voicePlayer,
                                    [&] { return slowLoad(clock.get(), 1s, &log, u"b"_s); });
    auto third = focus.loadIfOwner(AudioFocusOwner::songAudioPlayer,
                                   [&] { return slowLoad(clock.get(), 1s, &log, u"c"_s); });
    QList<AudioLoadResult> out;
    out.append(co_await std::move(first));
    out.append(co_await std::move(second));
    out.append(co_await std::move(third));
    co_return out;
  });
  EXPECT_EQ(results[0], AudioLoadResult{}) << "a load over 15 s gives (none, false)";
  EXPECT_EQ(results[1], (AudioLoadResult{foundation::Duration(1234), true}));
  EXPECT_EQ(results[2], AudioLoadResult{}) << "the song player does not hold the focus";
  // b starts at the time-out of a, not after a's own end; a is not cancelled.
  EXPECT_EQ(log.mid(0, 3), (QStringList{u"a start"_s, u"b start"_s, u"b end"_s}));
  EXPECT_FALSE(log.contains(u"c start"_s));
  clock->advance(20s);
  EXPECT_TRUE(log.contains(u"a end"_s)) << "the load that timed out still ran to its end";
}

TEST_F(AudioFocusTest, ALoadFailureReachesTheCallerAndFreesTheChain) {
  runAsync(*clock, [&] { return focus.claim(AudioFocusOwner::songAudioPlayer); });
  AudioBackend backend(nullptr, clock);  // this build: no audio player
  EXPECT_THROW(runAsync(*clock,
                        [&] {
                          return focus.loadIfOwner(AudioFocusOwner::songAudioPlayer,
                                                   [&] { return backend.loadFile(u"/tmp/x.m4a"_s); });
                        }),
               foundation::AudioPlaybackUnavailable);
  const auto next = runAsync(*clock, [&] {
    return focus.loadIfOwner(AudioFocusOwner::songAudioPlayer,
                             [&] { return slowLoad(clock.get(), 1s, &log, u"d"_s); });
  });
  EXPECT_TRUE(next.loaded);
}

TEST(AudioBackendTest, InterruptedLoadIsRetriedOnceAfter250Ms) {
  auto clock = std::make_shared<foundation::FakeClock>();
  auto port = std::make_shared<foundation::FakeAudioPlayer>();
  port->duration = foundation::Duration(5000);
  AudioBackend backend(port, clock);
  port->interruptions = 1;
  const auto start = clock->elapsed();
  EXPECT_EQ(runAsync(*clock, [&] { return backend.loadFile(u"a"_s); }), foundation::Duration(5000));
  EXPECT_EQ(clock->elapsed() - start, 250ms);
  EXPECT_EQ(port->loads.size(), 2);
  port->interruptions = 2;
  EXPECT_THROW(runAsync(*clock, [&] { return backend.loadFile(u"a"_s); }), foundation::AudioLoadInterrupted);

  int completions = 0;
  auto sub = backend.completions().listen([&](const AudioCompletion&) { ++completions; });
  for (auto s : {foundation::AudioProcessingState::ready, foundation::AudioProcessingState::completed,
                 foundation::AudioProcessingState::completed, foundation::AudioProcessingState::ready,
                 foundation::AudioProcessingState::completed})
    port->reportState(s);
  clock->flushMicrotasks();
  EXPECT_EQ(completions, 2) << "repeated completed states collapse into one";
}

TEST(AudioBackendTest, AnErrorAfterTheLoadEndsPlaybackAsAFailedCompletion) {
  auto clock = std::make_shared<foundation::FakeClock>();
  auto port = std::make_shared<foundation::FakeAudioPlayer>();
  AudioBackend backend(port, clock);
  QList<AudioCompletion> seen;
  auto sub = backend.completions().listen([&](const AudioCompletion& c) { seen << c; });
  using foundation::AudioProcessingState;
  for (auto s : {AudioProcessingState::ready, AudioProcessingState::failed, AudioProcessingState::failed,
                 AudioProcessingState::ready, AudioProcessingState::completed})
    port->reportState(s);
  clock->flushMicrotasks();
  EXPECT_EQ(seen, (QList<AudioCompletion>{{.failed = true}, {.failed = false}}))
      << "a failure is heard once, apart from the clip's end";
}

TEST(AudioProvidersTest, ThisBuildHasNoPlayerSoLoadsFail) {
  auto clock = std::make_shared<foundation::FakeClock>();
  foundation::ProviderContainer container(
      {foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock))});
  auto backend = container.read(audioBackendProvider);
  EXPECT_THROW(runAsync(*clock, [&] { return backend->loadFile(u"/tmp/voice.m4a"_s); }),
               foundation::AudioPlaybackUnavailable);
  backend->play();  // no effect, no crash
  auto session = container.read(audioSessionConfiguratorProvider);
  runAsync(*clock, [&] { return session->configureForPlayback(); });  // completes without effect
}

TEST(AudioClipResolverTest, AddsTheExtensionByCopyingOnce) {
  QTemporaryDir dir;
  const QString cached = dir.filePath(u"abc123"_s);
  {
    QFile f(cached);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("voice");
  }
  QStringList keys;
  QString served = cached;
  CacheAudioClipResolver resolver([&](QString, QString key) -> QCoro::Task<QString> {
    keys.append(key);
    return [](QString path) -> QCoro::Task<QString> { co_return path; }(served);
  });
  foundation::FakeClock clock;
  const auto first = runAsync(
      clock, [&] { return resolver.resolve(u"https://cdn.example/v/1.ogg?x=1"_s, std::nullopt, u".m4a"_s); });
  EXPECT_EQ(first, cached + u".m4a"_s);
  EXPECT_EQ(keys, QStringList{u"/v/1.ogg"_s}) << "without a key the URL's path is the key";
  QFile::remove(cached);  // a second resolve must not copy again
  EXPECT_EQ(runAsync(clock, [&] { return resolver.resolve(u"u"_s, u"k"_s, u".m4a"_s); }), cached + u".m4a"_s);

  served = dir.filePath(u"song.MP3"_s);
  EXPECT_EQ(runAsync(clock, [&] { return resolver.resolve(u"u"_s, u"k"_s, u".mp3"_s); }), served);
  EXPECT_EQ(runAsync(clock, [&] { return resolver.resolve(u"u"_s, u"k"_s, std::nullopt); }), served);
}

}  // namespace
}  // namespace halvoren
