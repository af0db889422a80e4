#include "app/features/songs/domain/audio_domain/song_audio_files.h"
#include "app/features/songs/domain/audio_domain/song_audio_player_state.h"
#include "app/features/songs/domain/song_audio.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::Duration;

TEST(SongAudioFilesTest, ContentTypesMapToTheExtensionThePlayerNeeds) {
  const struct {
    QString type;
    std::optional<QString> extension;
  } cases[] = {
      {u"Audio/MPEG; charset=x"_s, u".mp3"_s},
      {u"  audio/mp3 "_s, u".mp3"_s},
      {u"audio/x-mp3"_s, u".mp3"_s},
      {u"audio/mpeg3"_s, u".mp3"_s},
      {u"audio/mp4"_s, u".m4a"_s},
      {u"AUDIO/X-M4A"_s, u".m4a"_s},
      {u"audio/m4a ; codecs=aac"_s, u".m4a"_s},
      {u"audio/aac"_s, u".aac"_s},
      {u"audio/aacp"_s, u".aac"_s},
      {u"audio/vnd.wave"_s, u".wav"_s},
      {u"audio/x-wav"_s, u".wav"_s},
      {u"audio/wave"_s, u".wav"_s},
      {u"audio/vorbis"_s, u".ogg"_s},
      {u"audio/opus"_s, u".opus"_s},
      {u"audio/x-flac"_s, u".flac"_s},
      {u"audio/x-aiff"_s, u".aiff"_s},
      {u"audio/webm"_s, u".webm"_s},
      {u"video/mp4"_s, std::nullopt},
      {u"audio/mpeg-x"_s, std::nullopt},
      {QString(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(audioFileExtension(c.type), c.extension) << c.type.toStdString();
}

TEST(SongAudioFilesTest, DurationsReadAsMinutesAndTwoDigitSeconds) {
  const struct {
    Duration duration;
    const char* text;
  } cases[] = {{0ms, "0:00"},  {-5s, "0:00"},  {7s, "0:07"},     {7999ms, "0:07"}, {75s, "1:15"},
               {185s, "3:05"}, {200s, "3:20"}, {60min, "60:00"}, {75min, "75:00"}, {75min + 9s, "75:09"}};
  for (const auto& c : cases) EXPECT_EQ(formatSongAudioDuration(c.duration), QString::fromLatin1(c.text));
}

TEST(SongAudioFilesTest, AddressesAndCacheKeys) {
  const SongMediaProxy proxy(u"https://api.example.com"_s);
  EXPECT_EQ(proxy.original(u"songs/10/1.mp3"_s),
            u"https://api.example.com/api/v1/media/song/songs/10/1.mp3/original"_s);
  EXPECT_EQ(proxy.original(u"a b?c"_s), u"https://api.example.com/api/v1/media/song/a%20b%3Fc/original"_s);
  EXPECT_EQ(proxy.original(u"../../users"_s),
            u"https://api.example.com/api/v1/media/song/%2E%2E/%2E%2E/users/original"_s)
      << "a key never climbs out of the media path";
  EXPECT_EQ(songAudioCacheKey(7), u"song-audio:7"_s);
  EXPECT_EQ(songAudioCacheKey(5020), u"song-audio:5020"_s);
}

TEST(SongAudioPlayerStateTest, ProgressOfTheActiveRecordingOnly) {
  SongAudioPlayerState s{.audioId = 3, .status = SongAudioStatus::playing, .position = 50s, .duration = 200s};
  EXPECT_DOUBLE_EQ(s.progressFor(3), 0.25);
  EXPECT_DOUBLE_EQ(s.progressFor(4), 0.0);
  EXPECT_DOUBLE_EQ(s.progressFor(-1), 0.0);
  s.position = 250s;
  EXPECT_DOUBLE_EQ(s.progressFor(3), 1.0) << "clamped";
  s.duration = 0ms;
  EXPECT_DOUBLE_EQ(s.progressFor(3), 0.0) << "length unknown";
  s.duration = -1ms;
  EXPECT_DOUBLE_EQ(s.progressFor(3), 0.0);

  SongAudioPlayerState slow = s;
  slow.speed = 2.0;
  EXPECT_EQ(slow.copyWith(SongAudioStatus::paused, 1s, 2s).speed, 1.0) << "every copy plays at 1.0";
  EXPECT_EQ(slow.copyWith(SongAudioStatus::paused, 1s, 2s).audioId, 3);
}

TEST(SongAudioPlayerStateTest, AFailureIsReportedOncePerFailureAndOnlyForTheScreensOwnRecordings) {
  const SongAudioPlayerState loading{.audioId = 1, .status = SongAudioStatus::loading};
  const SongAudioPlayerState failed{.audioId = 1, .status = SongAudioStatus::error};
  const SongAudioPlayerState otherFailed{.audioId = 2, .status = SongAudioStatus::error};
  const struct {
    SongAudioPlayerState previous;
    SongAudioPlayerState next;
    QList<qint64> ids;
    bool report;
  } cases[] = {
      {loading, failed, {1, 2}, true},
      {failed, failed, {1}, false},  // the same failure again
      {failed, otherFailed, {2}, true},
      {loading, failed, {2, 3}, false},  // not this screen's
      {failed, loading, {1}, false},
      {SongAudioPlayerState{}, SongAudioPlayerState{.status = SongAudioStatus::error}, {1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shouldReportSongAudioFailure(c.previous, c.next, c.ids), c.report);
  }
  EXPECT_EQ(songAudioRowStateOf(
                SongAudioPlayerState{.audioId = 4, .status = SongAudioStatus::paused, .position = 9s}),
            SongAudioRowState(4, SongAudioStatus::paused));
}

TEST(SongAudioRecordTest, EqualAndHashedByAllSixFields) {
  const SongAudio a{.id = 1,
                    .title = u"Demo"_s,
                    .mediaKey = u"k"_s,
                    .position = 1,
                    .contentType = u"audio/mpeg"_s,
                    .duration = Duration(1000)};
  SongAudio b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  b.duration = std::nullopt;
  EXPECT_NE(a, b);
  EXPECT_NE(qHash(a), qHash(b));
  b = a;
  b.mediaKey = std::nullopt;
  EXPECT_FALSE(b.isPlayable());
  b.mediaKey = QString();
  EXPECT_FALSE(b.isPlayable());
  EXPECT_NE(qHash(a), qHash(b));
}

}  // namespace
}  // namespace halvoren
