// ctest-label: realtime (loopback sockets and servers, on real time)
// The recordings of the local test backend: a song's playable recording is served at the address the player
// asks for, as a tone of the recording's length in the content type the song gives; another address is not
// found.
#include "app/features/songs/data/songs_online_repository.h"
#include "app/features/songs/domain/audio_domain/song_audio_files.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "halvoren_api/api/songs_api.h"
#include "tests/support/backend/songs_audio_routes.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runTask;
using namespace Qt::StringLiterals;

TEST(SongAudioToneTest, AToneIsAWavFileOfItsLength) {
  const QByteArray wav = testing::SongsAudioRoutes::toneWav(2000);
  ASSERT_EQ(wav.size(), 44 + 16000);
  EXPECT_EQ(wav.left(4), "RIFF");
  EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav.mid(36, 4), "data");
  EXPECT_EQ(testing::SongsAudioRoutes::toneWav(10 * 60 * 1000).size(), 44 + 30 * 8000) << "at most 30 s";
}

class SongAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    session_ = testing::signInToBackend(backend_, realClock_, testing::TestBackend::demoPhone());
  }
  foundation::HttpResponse get(const QString& url) {
    auto request = session_.client->compose(u"GET"_s, QUrl(url).path(QUrl::FullyEncoded));
    request->responseType = foundation::ResponseType::bytes;
    return runTask(session_.client->fetch(request));
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  testing::TestBackend backend_{clock_};
  testing::BackendSession session_;
};

TEST_F(SongAudioBackendTest, APlayableRecordingIsServedWhereThePlayerAsksForIt) {
  SongsOnlineRepository songs(std::make_shared<api::SongsApi>(session_.client));
  const Song song = runTask(songs.fetchSong(u"morning-light"_s));
  ASSERT_EQ(song.audio.size(), 2);
  const SongAudio& rehearsal = song.audio.at(0);
  ASSERT_TRUE(rehearsal.isPlayable());
  EXPECT_EQ(audioFileExtension(rehearsal.contentType), u".wav"_s);
  EXPECT_FALSE(song.audio.at(1).isPlayable()) << "the second recording has no file";

  const SongMediaProxy proxy(u"http://127.0.0.1"_s);
  const foundation::HttpResponse file = get(proxy.original(*rehearsal.mediaKey));
  EXPECT_EQ(file.statusCode, 200);
  const QByteArray* bytes = file.data.bytes();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->left(4), "RIFF");
  ASSERT_TRUE(rehearsal.duration.has_value());
  EXPECT_EQ(bytes->size(), 44 + rehearsal.duration->count() * 8);

  bool served = true;
  try {
    served = get(proxy.original(u"songs/11/9.wav"_s)).statusCode == 200;
  } catch (const std::exception&) {
    served = false;  // the refusal of a file that does not exist
  }
  EXPECT_FALSE(served);
}

}  // namespace
}  // namespace halvoren
