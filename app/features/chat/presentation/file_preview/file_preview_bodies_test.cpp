#include "app/features/chat/presentation/file_preview/audio_preview_body.h"
#include "app/features/chat/presentation/file_preview/video_preview_body.h"
#include "app/features/chat/presentation/light_window_testing.h"

#include "foundation/async/completer.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class FilePreviewBodiesTest : public testing::LightWindowTest {};

class FakeVideoHost final : public VideoPreviewHost {
 public:
  bool playable = true;
  foundation::Completer<> gate;
  QCoro::Task<QWidget*> ensure(QString, QWidget* parent) override {
    auto wait = gate.future();
    co_await wait;
    co_return playable ? new QWidget(parent) : nullptr;
  }
};

TEST_F(FilePreviewBodiesTest, VideoPreviewFallsBackWhenTheFileCannotPlay) {
  for (bool playable : {true, false}) {
    auto host = std::make_shared<FakeVideoHost>();
    host->playable = playable;
    int failures = 0;
    auto* body = new VideoPreviewBody(
        host, u"/tmp/v.mp4"_s, [&] { ++failures; }, &window);
    EXPECT_TRUE(body->isLoading());
    host->gate.tryComplete();
    settle();
    EXPECT_EQ(failures, playable ? 0 : 1);
    EXPECT_EQ(body->page() != nullptr, playable);
    delete body;
  }
  // A body closed while the player is prepared does nothing further.
  auto host = std::make_shared<FakeVideoHost>();
  host->playable = false;
  int failures = 0;
  delete new VideoPreviewBody(
      host, u"/tmp/v.mp4"_s, [&] { ++failures; }, &window);
  host->gate.tryComplete();
  settle();
  EXPECT_EQ(failures, 0);
}

TEST(AudioPreviewTimeTest, OnlyTheActiveClipShowsItsTime) {
  VoicePlayerState state;
  state.clipId = 5;
  state.status = VoicePlayStatus::playing;
  state.position = 65'900ms;
  state.duration = 125'000ms;
  EXPECT_EQ(audioPreviewTimeText(state, 5), u"1:05 / 2:05"_s);
  EXPECT_EQ(audioPreviewTimeText(state, 6), QString()) << "another clip is current";
  state.status = VoicePlayStatus::error;
  EXPECT_EQ(audioPreviewTimeText(state, 5), QString());
}

}  // namespace
}  // namespace halvoren
