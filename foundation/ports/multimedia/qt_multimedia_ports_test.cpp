#include "foundation/ports/multimedia/qt_audio_player.h"
#include "foundation/ports/multimedia/qt_audio_recorder.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::foundation {
namespace {

using testing::runAsync;

// The machines that run the tests have no sound devices: the Qt ports must still be safe to make and to call.
TEST(QtMultimediaPortsTest, IdleRecorderAndPlayerAreSafeWithoutADevice) {
  auto clock = std::make_shared<FakeClock>();
  {
    QtAudioRecorder recorder(clock);
    runAsync(*clock, [&] { return recorder.hasPermission(); });  // whatever the machine has
    EXPECT_EQ(runAsync(*clock, [&] { return recorder.stop(); }), std::nullopt) << "nothing was recording";
    runAsync(*clock, [&] { return recorder.cancel(); });
    EXPECT_LE(runAsync(*clock, [&] { return recorder.currentAmplitude(); }), -100.0) << "silence when idle";
    recorder.dispose();
  }
  {
    QtAudioPlayer player(clock);
    player.play();
    player.pause();
    player.seek(Duration(10));
    player.setSpeed(1.5);
    QTemporaryDir dir;
    EXPECT_THROW(runAsync(*clock, [&] { return player.load(dir.filePath(u"missing.m4a"_s)); }),
                 AudioPlaybackUnavailable);
    player.dispose();
    EXPECT_THROW(runAsync(*clock, [&] { return player.load(dir.filePath(u"missing.m4a"_s)); }),
                 AudioPlaybackUnavailable);
  }
}

}  // namespace
}  // namespace halvoren::foundation
