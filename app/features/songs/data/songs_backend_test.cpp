// ctest-label: realtime (loopback sockets and servers, on real time)
// The songs of the local test backend through the client's own repository: the catalogue's pages and
// settings, a search that matches a Russian lyric line with its snippet and counts what the filters hide, a
// song with its arrangements, the sync feed read to its end, an edit refused for a sheet that does not read
// (naming the line), and a fork made the church's default; every reply decodes with the generated
// envelopes.
#include "app/features/songs/data/song_api_error.h"
#include "app/features/songs/data/songs_online_repository.h"

#include "foundation/async/fake_clock.h"
#include "halvoren_api/api/songs_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runTask;
using namespace Qt::StringLiterals;

class SongsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    session_ = testing::signInToBackend(backend_, realClock_, testing::TestBackend::demoPhone());
    api_ = std::make_shared<api::SongsApi>(session_.client);
    songs_ = std::make_shared<SongsOnlineRepository>(api_);
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  testing::TestBackend backend_{clock_};
  testing::BackendSession session_;
  std::shared_ptr<api::SongsApi> api_;
  std::shared_ptr<SongsOnlineRepository> songs_;
};

TEST_F(SongsBackendTest, TheCatalogueListsSixtySongsInTwoLanguagesByTitle) {
  const SongsOnlinePage all = runTask(songs_->fetchPage(false, std::nullopt, false, std::nullopt));
  EXPECT_EQ(all.total, 60);
  EXPECT_FALSE(all.hasMore);
  for (int i = 1; i < all.songs.size(); ++i)
    EXPECT_LE(all.songs[i - 1].title.toCaseFolded(), all.songs[i].title.toCaseFolded());
  const SongsOnlinePage russian = runTask(songs_->fetchPage(true, u"ru"_s, true, std::nullopt));
  EXPECT_GT(russian.total, 10);
  EXPECT_LT(russian.total, 32) << "active songs with chords only";
  for (const Song& s : russian.songs) {
    EXPECT_EQ(s.language, u"ru"_s);
    EXPECT_TRUE(s.active);
    EXPECT_TRUE(s.hasChords);
  }

  const SongsCatalogSettings settings = runTask(songs_->fetchCatalogSettings());
  EXPECT_EQ(settings.mode, u"ALL"_s);
  EXPECT_EQ(settings.language, u"ru"_s);
  EXPECT_EQ(settings.languages, (QList<SongLanguageCount>{{u"en"_s, 28}, {u"ru"_s, 32}}));
}

TEST_F(SongsBackendTest, ALyricLineIsFoundWithItsSnippetAndTheFiltersCountWhatTheyHide) {
  const SongsSearchPage page =
      runTask(songs_->searchSongs(false, u"ru"_s, u"слава тебе, господи"_s, std::nullopt, false));
  ASSERT_EQ(page.hits.size(), 1);
  EXPECT_EQ(page.hits.at(0).song.slug, u"vecherniy-gimn"_s);
  EXPECT_EQ(page.hits.at(0).matchedIn, u"LYRICS"_s);
  EXPECT_TRUE(page.hits.at(0).snippet.value_or(QString()).contains(u"\u0002Слава Тебе, Господи\u0003"_s));

  const SongsSearchPage english =
      runTask(songs_->searchSongs(false, u"en"_s, u"господи"_s, std::nullopt, false));
  EXPECT_TRUE(english.hits.isEmpty());
  EXPECT_EQ(english.beyondTotal, 1) << "the Russian song is beyond the language filter";
  ASSERT_EQ(english.beyondHits.size(), 1);
}

TEST_F(SongsBackendTest, ASongComesWithItsArrangementsAndTheFeedEndsWithAToken) {
  const Song song = runTask(songs_->fetchSong(u"morning-light"_s));
  EXPECT_TRUE(song.body.contains(u"{capo: 2}"_s));
  EXPECT_TRUE(song.body.contains(u"{tempo: 72}"_s));
  EXPECT_EQ(song.key, u"D"_s);
  EXPECT_EQ(song.audio.size(), 2);

  const auto first = runTask(api_->syncSongs()).data.value();
  EXPECT_EQ(first.data.songs.size(), 60);
  EXPECT_EQ(first.data.arrangements.size(), 69) << "nine songs carry the church's own arrangement too";
  EXPECT_FALSE(first.pagination.hasMore);
  const QString token = first.pagination.syncToken.value_or(QString());
  ASSERT_FALSE(token.isEmpty());
  const auto next = runTask(api_->syncSongs(token)).data.value();
  EXPECT_TRUE(next.data.songs.isEmpty()) << "nothing changed since the token";
  EXPECT_FALSE(next.pagination.fullResync);
  const auto unknown = runTask(api_->syncSongs(u"garbage"_s)).data.value();
  EXPECT_TRUE(unknown.pagination.fullResync);
  EXPECT_EQ(unknown.data.songs.size(), 60);
}

TEST_F(SongsBackendTest, AnEditThatDoesNotReadIsRefusedWithItsLineAndAForkBecomesTheDefault) {
  const QList<SongArrangement> arrangements = runTask(songs_->fetchArrangements(u"vecherniy-gimn"_s));
  const std::optional<SongEditTarget> target = resolveSongEditTarget(arrangements, std::nullopt);
  ASSERT_TRUE(target);
  ASSERT_EQ(target->mode, SongArrangementSaveMode::fork);

  const SongArrangementDraft broken{.body = u"{title: X}\n[Am]one\n[C two\n"_s, .key = u"Am"_s};
  std::exception_ptr failure;
  try {
    runTask(songs_->saveArrangementEdit(broken, u"vecherniy-gimn"_s, *target));
  } catch (...) {
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(songApiErrorCode(failure), u"SONG.INVALID_CHORDPRO"_s);
  EXPECT_EQ(songApiErrorPayloadInt(failure), 3);
  EXPECT_EQ(songApiErrorPayloadString(failure), u"A chord is not closed"_s);

  const SongArrangement saved = runTask(songs_->saveArrangementEdit(
      SongArrangementDraft{.body = u"[Am]Тихо день"_s, .key = u"Am"_s}, u"vecherniy-gimn"_s, *target));
  EXPECT_TRUE(saved.isWorkspaceDefault);
  const Song reread = runTask(songs_->fetchSong(u"vecherniy-gimn"_s));
  EXPECT_EQ(reread.body, u"[Am]Тихо день"_s) << "the church now sees its own arrangement";
  EXPECT_EQ(reread.id, saved.id);
}

}  // namespace
}  // namespace halvoren
