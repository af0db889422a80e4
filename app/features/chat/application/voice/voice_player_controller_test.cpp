// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/voice/voice_clip_queue.h"
#include "app/features/chat/application/voice/voice_test_support.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren::testing {
namespace {

using foundation::AudioProcessingState;
using foundation::Duration;

const QString kClipA = u"https://api.example.com/api/v1/media/chat/501/original"_s;
const QString kClipB = u"https://api.example.com/api/v1/media/chat/502/original"_s;

class VoicePlayerTest : public VoiceTestBase {
 protected:
  void SetUp() override {
    VoiceTestBase::SetUp();
    makeContainer();
  }
  VoicePlayStatus status() { return playerState().status; }
  static foundation::Json voiceMessage(qint64 id, int minute, qint64 mediaId, qint64 durationMs) {
    foundation::Json m = ChatRepositoryTestBase::message(id, minute, "");
    m["senderId"] = 8;
    m["type"] = "VOICE";
    m["body"] = {{"durationMs", durationMs}};
    m["attachments"] = foundation::Json::array(
        {{{"mediaUploadId", mediaId},
          {"kind", "CHAT_VOICE"},
          {"urls", {{"original", "https://cdn.example.com/" + std::to_string(mediaId)}}}}});
    return m;
  }
};

TEST_F(VoicePlayerTest, ATapPlaysTheNextPausesAndTheNextResumes) {
  toggle(1, kClipA);
  EXPECT_EQ(playerState(),
            (VoicePlayerState{.clipId = 1, .status = VoicePlayStatus::playing, .duration = Duration(4000)}));
  ASSERT_GE(playerStates.size(), 2);
  EXPECT_EQ(playerStates[playerStates.size() - 2].status, VoicePlayStatus::loading);
  EXPECT_EQ(player->loads, QStringList{kClipA + u".m4a"_s});
  EXPECT_TRUE(player->playing);

  player->reportPosition(1500ms);
  settle();
  EXPECT_EQ(playerState().position, 1500ms);
  toggle(1, kClipA);
  EXPECT_EQ(status(), VoicePlayStatus::paused);
  EXPECT_FALSE(player->playing);
  toggle(1, kClipA);
  EXPECT_EQ(status(), VoicePlayStatus::playing);
  EXPECT_TRUE(player->playing);
  EXPECT_EQ(playerState().position, 1500ms) << "resumes where it paused";
  EXPECT_EQ(player->loads.size(), 1) << "no second load";
}

TEST_F(VoicePlayerTest, OneClipAtATimeAndASupersededStartIsDropped) {
  resolver->latency = 1s;
  toggle(1, kClipA);
  EXPECT_EQ(status(), VoicePlayStatus::loading);
  toggle(1, kClipA);  // a second tap during the load
  EXPECT_EQ(resolver->resolved.size(), 1);

  toggle(2, kClipB);  // another clip during the load
  advance(2s);
  EXPECT_EQ(playerState().clipId, 2);
  EXPECT_EQ(status(), VoicePlayStatus::playing);
  EXPECT_EQ(player->loads, QStringList{kClipB + u".m4a"_s}) << "the first clip's late file is never loaded";
}

TEST_F(VoicePlayerTest, AClipThatRanToItsEndRestartsFromZeroUnlessSoughtMeanwhile) {
  toggle(1, kClipA);
  player->reportPosition(3900ms);
  player->reportState(AudioProcessingState::completed);
  settle();
  EXPECT_EQ(playerState().status, VoicePlayStatus::paused);
  EXPECT_EQ(playerState().position, 0ms);
  player->reportPosition(4000ms);  // the platform's last report after the end
  settle();
  EXPECT_EQ(playerState().position, 0ms);

  toggle(1, kClipA);
  EXPECT_EQ(player->lastSeek, 0ms);
  EXPECT_EQ(status(), VoicePlayStatus::playing);

  player->reportState(AudioProcessingState::ready);
  player->reportState(AudioProcessingState::completed);
  settle();
  player->lastSeek.reset();
  playerController()->seekFraction(1, 0.5);
  EXPECT_EQ(player->lastSeek, 2000ms);
  EXPECT_EQ(playerState().position, 2000ms);
  toggle(1, kClipA);
  EXPECT_EQ(player->lastSeek, 2000ms) << "plays on from the seek point";
  EXPECT_EQ(playerState().position, 2000ms);

  playerController()->seekFraction(1, 7.0);
  EXPECT_EQ(playerState().position, 4000ms) << "the fraction is clamped";
  playerController()->seekFraction(2, 0.1);
  EXPECT_EQ(playerState().position, 4000ms) << "another clip is not sought";
}

TEST_F(VoicePlayerTest, SpeedCyclesAndCarriesOverToTheNextClip) {
  auto p = playerController();
  const struct {
    double from;
    double to;
  } cases[] = {{1.0, 1.5}, {1.5, 2.0}, {2.0, 1.0}, {1.25, 1.0}};
  for (const auto& c : cases) {
    VoicePlayerState s = p->state();
    s.speed = c.from;
    p->setState(s);
    p->cycleSpeed();
    EXPECT_EQ(p->state().speed, c.to) << c.from;
  }
  EXPECT_EQ(player->speed, 1.0) << "idle: nothing is told to the player";

  p->cycleSpeed();  // 1.5
  toggle(1, kClipA);
  EXPECT_EQ(player->speed, 1.5);
  p->cycleSpeed();
  EXPECT_EQ(player->speed, 2.0);
  toggle(2, kClipB);
  EXPECT_EQ(playerState().speed, 2.0);
  EXPECT_EQ(player->speed, 2.0);
}

TEST_F(VoicePlayerTest, LengthComesFromTheFileElseTheFallback) {
  player->duration = std::nullopt;
  toggle(1, kClipA, std::nullopt, Duration(3000));
  EXPECT_EQ(playerState().duration, 3000ms);
  player->duration = Duration(0);
  toggle(2, kClipB);
  EXPECT_EQ(playerState().duration, 0ms);
  EXPECT_EQ(playerState().progressFor(2), 0.0);
}

TEST_F(VoicePlayerTest, FailuresShowErrorOnThatClipAndATapStartsItAfresh) {
  using Switch = std::function<void(FakeClipResolver&, foundation::FakeAudioPlayer&, bool on)>;
  const struct {
    const char* name;
    Switch fault;
  } cases[] = {
      {"download",
       [](FakeClipResolver& r, foundation::FakeAudioPlayer&, bool on) {
         if (on)
           r.failing.insert(kClipA);
         else
           r.failing.clear();
       }},
      {"unplayable file",
       [](FakeClipResolver&, foundation::FakeAudioPlayer& p, bool on) { p.failLoad = on; }},
      // The focus gives up on a load after 15 s: the clip must not stay loading for good.
      {"load never ends",
       [](FakeClipResolver&, foundation::FakeAudioPlayer& p, bool on) { p.loadLatency = on ? 60s : 0ms; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.fault(*resolver, *player, true);
    toggle(1, kClipA);
    advance(15s);
    EXPECT_EQ(status(), VoicePlayStatus::error);
    EXPECT_TRUE(voiceBubbleStateFor(playerState(), 1).isError);
    c.fault(*resolver, *player, false);
    toggle(1, kClipA);
    EXPECT_EQ(status(), VoicePlayStatus::playing);
    advance(60s);       // the abandoned load runs out
    toggle(1, kClipA);  // pause, so that the next row starts afresh
    playerController()->resetForLogout();
  }
}

TEST_F(VoicePlayerTest, AnErrorWhileTheClipPlaysShowsErrorAndATapStartsItAgain) {
  toggle(1, kClipA);
  ASSERT_EQ(status(), VoicePlayStatus::playing);
  player->reportState(AudioProcessingState::failed);
  settle();
  EXPECT_EQ(status(), VoicePlayStatus::error);
  EXPECT_TRUE(voiceBubbleStateFor(playerState(), 1).isError);

  toggle(1, kClipA);
  EXPECT_EQ(status(), VoicePlayStatus::playing);
}

TEST_F(VoicePlayerTest, PauseIfCurrentOnlyPausesThePlayingClip) {
  resolver->latency = 1s;
  toggle(1, kClipA);
  playerController()->pauseIfCurrent(1);
  EXPECT_EQ(status(), VoicePlayStatus::loading) << "a loading clip is left alone";
  advance(1s);
  playerController()->pauseIfCurrent(2);
  EXPECT_EQ(status(), VoicePlayStatus::playing);
  playerController()->pauseIfCurrent(1);
  EXPECT_EQ(status(), VoicePlayStatus::paused);
  EXPECT_EQ(player->pauses, 1);
}

TEST_F(VoicePlayerTest, BubblesShowTheirOwnClipAndEveryoneTheSpeed) {
  const VoicePlayerState s{.clipId = 1,
                           .status = VoicePlayStatus::playing,
                           .position = Duration(1000),
                           .duration = Duration(4000),
                           .speed = 1.5};
  EXPECT_EQ(voiceBubbleStateFor(s, 1), (VoiceBubbleState{.duration = Duration(4000),
                                                         .isLoaded = true,
                                                         .isPlaying = true,
                                                         .position = Duration(1000),
                                                         .progress = 0.25,
                                                         .speed = 1.5}));
  EXPECT_EQ(voiceBubbleStateFor(s, 2), (VoiceBubbleState{.speed = 1.5}));
  EXPECT_EQ(voiceBubbleStateFor(s, std::nullopt), (VoiceBubbleState{.speed = 1.5}));
  VoicePlayerState past = s;
  past.position = Duration(9000);
  EXPECT_EQ(past.progressFor(1), 1.0);
}

TEST_F(VoicePlayerTest, MovesOnToTheNextNewerVoiceMessageOfTheOpenChatAndStopsAtTheNewest) {
  // Newest first: 30 text, 29 voice, 28 text, 27 voice.
  serveHistory({msg(30, 30, kPeer), voiceMessage(29, 29, 529, 2500), msg(28, 28, kPeer),
                voiceMessage(27, 27, 527, 1000)});
  open();
  const ChatMediaProxy proxy = container->read(chatMediaProxyProvider);
  const auto next = nextVoiceClipAfter(state().messages, 27, proxy);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->messageId, 29);
  EXPECT_EQ(next->cacheKey, u"media:529:voice"_s);
  EXPECT_EQ(nextVoiceClipAfter(state().messages, 29, proxy), std::nullopt);
  EXPECT_EQ(nextVoiceClipAfter(state().messages, 99, proxy), std::nullopt);

  foundation::spawn(playerController()->toggle(27, *proxy.url(527, u"original"_s), u"media:527:voice"_s, 1),
                    u"[test]"_s);
  settle();
  EXPECT_EQ(status(), VoicePlayStatus::playing);
  EXPECT_EQ(resolver->resolved.last(), next->url) << "the next clip is fetched ahead";

  player->reportState(AudioProcessingState::completed);
  settle();
  EXPECT_EQ(playerState().clipId, 29);
  EXPECT_EQ(status(), VoicePlayStatus::playing);

  player->duration = std::nullopt;
  player->reportState(AudioProcessingState::ready);
  player->reportState(AudioProcessingState::completed);
  settle();
  EXPECT_EQ(playerState().clipId, 29) << "nothing newer to play";
  EXPECT_EQ(status(), VoicePlayStatus::paused);
  EXPECT_EQ(player->loads.size(), 2);
}

TEST_F(VoicePlayerTest, WithoutAnOpenChatPlaybackStopsAtTheEndOfTheClip) {
  toggle(27, kClipA, 1);
  player->reportState(AudioProcessingState::completed);
  settle();
  EXPECT_EQ(status(), VoicePlayStatus::paused);
  EXPECT_FALSE(container->exists(chatControllerProvider(ChatKey{1, std::nullopt})))
      << "none was opened for it";
}

TEST_F(VoicePlayerTest, StartingARecordingStopsThePlayingClip) {
  toggle(1, kClipA);
  auto r = recorderController();
  ASSERT_TRUE(start(r));
  EXPECT_EQ(playerState(), VoicePlayerState{});
  EXPECT_FALSE(player->playing);
  advance(1s);
  const auto note = stop(r);
  ASSERT_TRUE(note);
  QFile::remove(note->path);
}

TEST_F(VoicePlayerTest, SignOutResetsThePlayerAndReleasesTheAudio) {
  toggle(1, kClipA);
  playerController()->cycleSpeed();
  playerController()->resetForLogout();
  EXPECT_EQ(playerState(), VoicePlayerState{});
  EXPECT_FALSE(player->playing);
  EXPECT_EQ(container->read(audioFocusProvider)->currentOwner(), std::nullopt);
}

}  // namespace
}  // namespace halvoren::testing
