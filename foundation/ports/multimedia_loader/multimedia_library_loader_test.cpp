#include "foundation/ports/multimedia_loader/multimedia_library_loader.h"
#include "foundation/ports/multimedia_loader/loaded_audio_player.h"
#include "foundation/ports/multimedia_loader/loaded_audio_recorder.h"
#include "foundation/ports/multimedia_loader/loaded_video_players.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"
#include "foundation/ports/fake_audio_player.h"
#include "foundation/ports/fake_audio_recorder.h"
#include "foundation/ports/fake_video_player.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::foundation {
namespace {

using testing::runAsync;

// The three ports over one loader, as start-up makes them, with the platform's part played by fakes.
struct LoadedPorts {
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::shared_ptr<FakeAudioPlayer> fakePlayer = std::make_shared<FakeAudioPlayer>();
  std::shared_ptr<FakeAudioRecorder> fakeRecorder = std::make_shared<FakeAudioRecorder>();
  std::vector<std::shared_ptr<FakeVideoPlayer>> fakeVideos;
  std::shared_ptr<MultimediaLibraryLoader> loader;
  std::shared_ptr<LoadedAudioPlayer> player;
  std::shared_ptr<LoadedAudioRecorder> recorder;
  VideoPlayerFactory videos;

  explicit LoadedPorts(std::shared_ptr<MultimediaLibraryLoader> given = nullptr) {
    loader = given ? std::move(given)
                   : std::make_shared<MultimediaLibraryLoader>(MultimediaLibraryPorts{
                         .makeAudioPlayer = [this](auto) { return fakePlayer; },
                         .makeAudioRecorder = [this](auto) { return fakeRecorder; },
                         .makeVideoPlayer =
                             [this](const VideoPlaybackSource& source, auto) {
                               fakeVideos.push_back(std::make_shared<FakeVideoPlayer>(source));
                               return fakeVideos.back();
                             },
                     });
    player = std::make_shared<LoadedAudioPlayer>(loader, clock);
    recorder = std::make_shared<LoadedAudioRecorder>(loader, clock);
    videos = loadedVideoPlayerFactory(loader, clock);
  }
};

// What start-up and the audio backend do before anything is played or recorded must not load Qt Multimedia;
// each first use must.
TEST(MultimediaLibraryLoaderTest, OnlyAFirstUseOpensTheLibrary) {
  {
    LoadedPorts ports;
    ports.player->setListeners([](Duration) {}, [](AudioProcessingState) {});
    ports.player->setSpeed(1.5);
    ports.player->play();
    ports.player->pause();
    ports.player->seek(Duration(10));
    EXPECT_EQ(runAsync(*ports.clock, [&] { return ports.recorder->stop(); }), std::nullopt);
    runAsync(*ports.clock, [&] { return ports.recorder->cancel(); });
    EXPECT_LE(runAsync(*ports.clock, [&] { return ports.recorder->currentAmplitude(); }), -100.0);
    EXPECT_FALSE(ports.loader->opened()) << "nothing was played, recorded or shown yet";
  }
  QTemporaryDir dir;
  const QString clip = dir.filePath(u"clip.m4a"_s);
  const struct {
    const char* use;
    std::function<void(LoadedPorts&)> run;
  } firstUses[] = {
      {"a clip loaded", [&](LoadedPorts& p) { runAsync(*p.clock, [&] { return p.player->load(clip); }); }},
      {"the microphone asked for",
       [](LoadedPorts& p) { runAsync(*p.clock, [&] { return p.recorder->hasPermission(); }); }},
      {"a recording started",
       [&](LoadedPorts& p) { runAsync(*p.clock, [&] { return p.recorder->start(clip); }); }},
      {"a video opened", [&](LoadedPorts& p) { p.videos(VideoPlaybackSource{.uri = clip, .isFile = true}); }},
  };
  for (const auto& first : firstUses) {
    LoadedPorts ports;
    first.run(ports);
    EXPECT_TRUE(ports.loader->opened()) << first.use;
  }
}

TEST(MultimediaLibraryLoaderTest, ThePlayerMadeOnTheFirstLoadGetsWhatWasSetBefore) {
  LoadedPorts ports;
  QList<Duration> positions;
  QList<AudioProcessingState> states;
  ports.player->setSpeed(1.5);
  ports.player->setListeners([&](Duration at) { positions.append(at); },
                             [&](AudioProcessingState state) { states.append(state); });

  EXPECT_EQ(runAsync(*ports.clock, [&] { return ports.player->load(u"/tmp/a.m4a"_s); }), Duration(4000));
  EXPECT_EQ(ports.fakePlayer->loads, QStringList{u"/tmp/a.m4a"_s});
  EXPECT_EQ(ports.fakePlayer->speed, 1.5);
  ports.fakePlayer->reportPosition(Duration(700));
  ports.fakePlayer->reportState(AudioProcessingState::completed);
  EXPECT_EQ(positions, QList<Duration>{Duration(700)});
  EXPECT_EQ(states, QList<AudioProcessingState>{AudioProcessingState::completed});

  ports.player->play();
  ports.player->seek(Duration(300));
  ports.player->setSpeed(2.0);
  EXPECT_TRUE(ports.fakePlayer->playing);
  EXPECT_EQ(ports.fakePlayer->lastSeek, Duration(300));
  EXPECT_EQ(ports.fakePlayer->speed, 2.0);

  ports.player->dispose();
  EXPECT_FALSE(ports.fakePlayer->playing) << "disposing the port disposes the player";
  EXPECT_THROW(runAsync(*ports.clock, [&] { return ports.player->load(u"/tmp/a.m4a"_s); }),
               AudioPlaybackUnavailable);
  EXPECT_EQ(ports.fakePlayer->loads.size(), 1) << "a closed port loads nothing more";
}

TEST(MultimediaLibraryLoaderTest, TheRecorderAndVideosForwardToTheLibrarys) {
  LoadedPorts ports;
  QTemporaryDir dir;
  const QString path = dir.filePath(u"voice.m4a"_s);
  EXPECT_TRUE(runAsync(*ports.clock, [&] { return ports.recorder->hasPermission(); }));
  runAsync(*ports.clock, [&] { return ports.recorder->start(path); });
  EXPECT_TRUE(ports.fakeRecorder->microphoneOn());
  EXPECT_EQ(runAsync(*ports.clock, [&] { return ports.recorder->currentAmplitude(); }), -60.0);
  EXPECT_EQ(runAsync(*ports.clock, [&] { return ports.recorder->stop(); }), std::optional<QString>(path));
  ports.recorder->dispose();
  EXPECT_EQ(ports.fakeRecorder->calls.last(), u"dispose"_s);

  const VideoPlaybackSource source{.uri = u"/tmp/v.mp4"_s, .isFile = true};
  const std::shared_ptr<VideoPlayer> video = ports.videos(source);
  ASSERT_EQ(ports.fakeVideos.size(), 1U);
  EXPECT_EQ(video, ports.fakeVideos[0]);
  EXPECT_EQ(ports.fakeVideos[0]->source(), source);
}

// A missing or broken library leaves the client as on a platform without audio and video, said once.
TEST(MultimediaLibraryLoaderTest, WithoutALibraryThePortsFailAsWithoutAudio) {
  QTemporaryDir dir;
  const QString notALibrary = dir.filePath(u"halvoren_multimedia.so"_s);
  QFile text(notALibrary);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a library");
  text.close();
  const QString missing = dir.filePath(u"missing/halvoren_multimedia.so"_s);
  for (const QString& path : {missing, notALibrary}) {
    SCOPED_TRACE(path.toStdString());
    DebugPrintCapture printed;
    LoadedPorts ports(std::make_shared<MultimediaLibraryLoader>(path));
    EXPECT_THROW(runAsync(*ports.clock, [&] { return ports.player->load(u"/tmp/a.m4a"_s); }),
                 AudioPlaybackUnavailable);
    EXPECT_FALSE(runAsync(*ports.clock, [&] { return ports.recorder->hasPermission(); }));
    EXPECT_THROW(runAsync(*ports.clock, [&] { return ports.recorder->start(dir.filePath(u"v.m4a"_s)); }),
                 AudioRecordingFailed);
    EXPECT_EQ(ports.videos(VideoPlaybackSource{.uri = u"/tmp/v.mp4"_s, .isFile = true}), nullptr);
    EXPECT_EQ(runAsync(*ports.clock, [&] { return ports.recorder->stop(); }), std::nullopt);
    ASSERT_EQ(printed.lines().size(), 1) << "tried once, told once";
    EXPECT_TRUE(printed.lines()[0].startsWith(u"[Multimedia] no audio or video"_s))
        << printed.lines()[0].toStdString();
  }
}

// The library the build makes opens, and what it makes is the Qt implementation (its own refusals show it).
TEST(MultimediaLibraryLoaderTest, TheBuiltLibraryGivesTheQtPorts) {
  DebugPrintCapture printed;
  LoadedPorts ports(
      std::make_shared<MultimediaLibraryLoader>(QStringLiteral(HALVOREN_MULTIMEDIA_LIBRARY_PATH)));
  QTemporaryDir dir;
  try {
    runAsync(*ports.clock, [&] { return ports.player->load(dir.filePath(u"missing.m4a"_s)); });
    ADD_FAILURE() << "a missing clip loaded";
  } catch (const AudioPlaybackUnavailable& e) {
    EXPECT_TRUE(e.message().startsWith(u"no such clip"_s)) << e.message().toStdString();
  }
  const std::shared_ptr<VideoPlayer> video = ports.videos(
      VideoPlaybackSource{.uri = u"https://media.example/v.mp4"_s, .headers = {{u"A"_s, u"b"_s}}});
  ASSERT_NE(video, nullptr);
  try {
    runAsync(*ports.clock, [&] { return video->initialize(); });
    ADD_FAILURE() << "a source with headers was prepared";
  } catch (const VideoPlaybackUnavailable& e) {
    EXPECT_TRUE(e.message().contains(u"request headers"_s)) << e.message().toStdString();
  }
  video->dispose();
  EXPECT_EQ(runAsync(*ports.clock, [&] { return ports.recorder->stop(); }), std::nullopt);
  ports.recorder->dispose();
  ports.player->dispose();
  EXPECT_TRUE(printed.lines().isEmpty()) << printed.lines().join(u'\n').toStdString();
}

}  // namespace
}  // namespace halvoren::foundation
