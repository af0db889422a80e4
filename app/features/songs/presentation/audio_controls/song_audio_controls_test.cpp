// The recordings section and the player bar over the real player on a fake audio port: what the rows and
// the bar show for each state, what taps and drags do, and the bar going away when a voice message starts.
#include "app/features/songs/application/audio/song_audio_controller.h"
#include "app/features/songs/presentation/audio_controls/song_audio_glyphs.h"
#include "app/features/songs/presentation/audio_controls/song_audio_play_button.h"
#include "app/features/songs/presentation/audio_controls/song_audio_player_bar.h"
#include "app/features/songs/presentation/audio_controls/song_audio_section.h"

#include "app/core/audio/audio_providers.h"
#include "app/core/ui/testing/screen_fixture_testing.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_audio_player.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::Duration;

class SongAudioControlsResolver final : public AudioClipResolver {
 public:
  foundation::Clock* clock = nullptr;
  Duration latency{0};
  bool fail = false;
  QCoro::Task<QString> resolve(QString, std::optional<QString> key, std::optional<QString>) override {
    if (clock && latency > Duration{0}) co_await clock->delay(latency);
    if (fail) throw Error(u"download failed"_s);
    co_return u"/cache/"_s + key.value_or(QString());
  }
};

SongAudio take(qint64 id, const QString& title, bool playable = true, std::optional<Duration> d = 200s) {
  return SongAudio{.id = id,
                   .title = title,
                   .mediaKey = playable ? std::optional<QString>(u"songs/%1.mp3"_s.arg(id)) : std::nullopt,
                   .position = id,
                   .contentType = u"audio/mpeg"_s,
                   .duration = d};
}

class SongAudioControlsTest : public testing::ScreenFixture {
 protected:
  void open(const QLocale& locale = QLocale(QLocale::English)) {
    resolver->clock = &clock_;
    port->clock = &clock_;
    std::shared_ptr<AudioClipResolver> shared = resolver;
    start({foundation::clockProvider.overrideWithValue(sharedClock()),
           audioPlayerPortProvider.overrideWithValue(std::shared_ptr<foundation::AudioPlayer>(port)),
           audioClipResolverProvider.overrideWith([shared](foundation::Ref&) { return shared; }),
           songMediaProxyProvider.overrideWithValue(SongMediaProxy(u"https://api.example.com"_s))},
          QSize(420, 700), locale);
    section = place(new SongAudioSection(*container_));
    section->setRecordings({take(2, u"Demo"_s, false), take(1, u"Rehearsal"_s)}, u"Amazing Grace"_s);
    settle();  // the new rows show on a later turn
    section->resize(420, section->sizeHint().height());
    section->layout()->activate();
    bar = new SongAudioPlayerBar(*container_, window_.get());
    bar->setGeometry(0, 560, 420, bar->sizeHint().height());
    settle();
  }
  SongAudioController& player() { return *container_->read(songAudioControllerProvider.notifier()); }
  SongAudioRow* row(qint64 id) { return find<SongAudioRow>(u"songAudioRow-%1"_s.arg(id)); }
  SongAudioSeekLine* line() { return find<SongAudioSeekLine>(u"songAudioSeekLine"_s); }
  SongAudioBarButton* button(const QString& key) { return find<SongAudioBarButton>(key); }

  std::shared_ptr<foundation::FakeAudioPlayer> port = std::make_shared<foundation::FakeAudioPlayer>();
  std::shared_ptr<SongAudioControlsResolver> resolver = std::make_shared<SongAudioControlsResolver>();
  SongAudioSection* section = nullptr;
  SongAudioPlayerBar* bar = nullptr;
};

TEST_F(SongAudioControlsTest, RowsInOrderWithTheirStatusLinesAndLabels) {
  open();
  ASSERT_NE(row(1), nullptr);
  ASSERT_NE(row(2), nullptr);
  EXPECT_LT(row(1)->y(), row(2)->y()) << "by position";
  EXPECT_EQ(row(2)->statusText(), u"Recording unavailable"_s);
  EXPECT_EQ(row(2)->accessibleDescription(), u"Recording unavailable, 3:20"_s) << "its length, as shown";
  EXPECT_FALSE(row(2)->isEnabled());
  EXPECT_FALSE(row(2)->playButton()->flags().playable);
  EXPECT_EQ(row(1)->statusText(), QString());
  EXPECT_EQ(row(1)->accessibleName(), u"Play “\u2068Rehearsal\u2069”"_s);
  EXPECT_FALSE(bar->isVisible()) << "no bar while idle";

  resolver->latency = 1s;
  click(u"songAudioRow-1"_s);
  EXPECT_EQ(row(1)->statusText(), u"Loading…"_s);
  EXPECT_TRUE(row(1)->playButton()->flags().loading);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(line()->loading()) << "the line runs indeterminately";
  EXPECT_EQ(button(u"songAudioTransport"_s)->glyph(), char32_t(0)) << "the spinning ring instead of a glyph";
  click(u"songAudioRow-1"_s);  // a tap on the loading row does nothing
  clock_.advance(1s);
  settle();
  EXPECT_EQ(row(1)->statusText(), u"Playing"_s);
  EXPECT_EQ(row(1)->accessibleName(), u"Pause “\u2068Rehearsal\u2069”"_s);
  EXPECT_EQ(button(u"songAudioTransport"_s)->glyph(), SongAudioGlyphs::pause);
  EXPECT_EQ(button(u"songAudioTransport"_s)->accessibleName(), u"Pause “\u2068Rehearsal\u2069”"_s);

  click(u"songAudioRow-2"_s);
  EXPECT_EQ(row(1)->statusText(), u"Playing"_s) << "a row without a file does not react";
  click(u"songAudioRow-1"_s);
  EXPECT_EQ(row(1)->statusText(), QString()) << "paused";
  EXPECT_EQ(row(1)->accessibleDescription(), u"3:20"_s);
  EXPECT_EQ(button(u"songAudioTransport"_s)->glyph(), SongAudioGlyphs::play);
}

TEST_F(SongAudioControlsTest, TheTransportPausesAndPlaysOnWhereItStopped) {
  open();
  port->duration = 200s;
  click(u"songAudioRow-1"_s);
  port->reportPosition(50s);
  settle();
  ASSERT_EQ(row(1)->statusText(), u"Playing"_s);
  click(u"songAudioTransport"_s);
  EXPECT_EQ(row(1)->statusText(), QString()) << "paused";
  EXPECT_EQ(button(u"songAudioTransport"_s)->accessibleName(), u"Play “\u2068Rehearsal\u2069”"_s);
  EXPECT_TRUE(bar->isVisible());
  click(u"songAudioTransport"_s);
  EXPECT_EQ(row(1)->statusText(), u"Playing"_s) << "played on";
  EXPECT_EQ(button(u"songAudioTransport"_s)->accessibleName(), u"Pause “\u2068Rehearsal\u2069”"_s);
  EXPECT_EQ(bar->elapsedText(), u"0:50"_s) << "from where it stopped";
  EXPECT_TRUE(port->playing);
}

TEST_F(SongAudioControlsTest, TheScrubberShowsPositionLengthAndSeeksWhereTapped) {
  open();
  port->duration = 200s;  // 3 min 20 s
  click(u"songAudioRow-1"_s);
  port->reportPosition(50s);
  settle();
  EXPECT_EQ(bar->elapsedText(), u"0:50"_s);
  EXPECT_EQ(bar->totalText(), u"3:20"_s);
  EXPECT_DOUBLE_EQ(line()->progress(), 0.25);
  EXPECT_EQ(line()->valueText(), u"25%"_s);
  EXPECT_EQ(line()->accessibleName(), u"Seek in recording"_s);

  QTest::mouseClick(line(), Qt::LeftButton, {}, QPoint(line()->width() - 1, 12));
  settle();
  EXPECT_NEAR(static_cast<double>(port->lastSeek->count()),
              200000.0 * (line()->width() - 1) / line()->width(), 1);
  QTest::mousePress(line(), Qt::LeftButton, {}, QPoint(10, 12));
  QMouseEvent drag(QEvent::MouseMove, QPointF(line()->width() + 80, 12), line()->mapToGlobal(QPointF(0, 0)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(line(), &drag);
  settle();
  EXPECT_EQ(port->lastSeek, 200s) << "dragging past the end clamps to 1";
  QMouseEvent back(QEvent::MouseMove, QPointF(-30, 12), line()->mapToGlobal(QPointF(0, 0)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(line(), &back);
  QTest::mouseRelease(line(), Qt::LeftButton, {}, QPoint(0, 12));
  settle();
  EXPECT_EQ(port->lastSeek, 0ms);

  player().seekFraction(0.2);  // 40 s
  click(u"songAudioRewind"_s);
  EXPECT_EQ(player().state().position, 25s);
}

TEST_F(SongAudioControlsTest, WithoutALengthOrAfterAFailureNothingSeeks) {
  open();
  section->setRecordings({take(3, u"Live"_s, true, std::nullopt)}, u"Amazing Grace"_s);
  port->duration = std::nullopt;
  settle();
  click(u"songAudioRow-3"_s);
  EXPECT_EQ(bar->totalText(), u"–:––"_s);
  EXPECT_FALSE(button(u"songAudioRewind"_s)->isEnabled());
  EXPECT_FALSE(line()->seekEnabled());
  QTest::mouseClick(line(), Qt::LeftButton, {}, QPoint(line()->width() / 2, 12));
  settle();
  EXPECT_FALSE(port->lastSeek.has_value());

  resolver->fail = true;
  section->setRecordings({take(4, u"Broken"_s)}, u"Amazing Grace"_s);
  settle();
  click(u"songAudioRow-4"_s);
  EXPECT_EQ(row(4)->statusText(), u"Could not load the recording"_s);
  EXPECT_EQ(row(4)->accessibleDescription(), u"Could not load the recording, 3:20"_s)
      << "read out, not only painted";
  EXPECT_EQ(button(u"songAudioTransport"_s)->glyph(), SongAudioGlyphs::retry);
  EXPECT_FALSE(line()->seekEnabled());
  resolver->fail = false;
  click(u"songAudioTransport"_s);  // retry
  EXPECT_EQ(row(4)->statusText(), u"Playing"_s);
  EXPECT_EQ(row(4)->accessibleDescription(), u"Playing, 3:20"_s);
}

TEST_F(SongAudioControlsTest, AVoiceMessageStartingHidesTheBar) {
  open();
  click(u"songAudioRow-1"_s);
  ASSERT_TRUE(bar->isVisible());
  foundation::spawn(container_->read(audioFocusProvider)->claim(AudioFocusOwner::voicePlayer), u"[test]"_s);
  settle();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(row(1)->statusText(), QString());
}

TEST_F(SongAudioControlsTest, RussianTextsAndAnEmptyListShowsNothing) {
  open(QLocale(QLocale::Russian));
  EXPECT_EQ(row(2)->statusText(), u"Запись недоступна"_s);
  EXPECT_EQ(row(1)->accessibleName(), u"Слушать запись «\u2068Rehearsal\u2069»"_s);
  section->setRecordings({}, u"Amazing Grace"_s);
  settle();
  EXPECT_FALSE(section->isVisible());
}

}  // namespace
}  // namespace halvoren
