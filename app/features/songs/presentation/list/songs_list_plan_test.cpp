// The list plan (visible songs, then the search hits that are not among them, the lyrics section, the hits
// beyond the filters and the failure hint) and the visible-songs filter with its cache.
#include "app/features/songs/presentation/list/songs_list_plan.h"
#include "app/features/songs/presentation/list/songs_visible_songs.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Song planSong(const char* slug, const char* title = nullptr, const char* author = "") {
  Song s;
  s.slug = QString::fromLatin1(slug);
  s.title = QString::fromUtf8(title ? title : slug);
  s.author = QString::fromUtf8(author);
  return s;
}

Song builtIn(qint64 id, const char* title) {
  Song s;
  s.id = id;
  s.title = QString::fromUtf8(title);
  return s;
}

SongSearchHit hit(const Song& s, const char* matchedIn = nullptr, const char* snippet = nullptr) {
  SongSearchHit h;
  h.song = s;
  if (matchedIn) h.matchedIn = QString::fromLatin1(matchedIn);
  if (snippet) h.snippet = QString::fromUtf8(snippet);
  return h;
}

// "song:a", "song:b~snippet", "beyond:3", "lyrics", "failed".
QStringList describe(const SongsListPlan& plan) {
  QStringList out;
  for (int i = 0; i < plan.length(); ++i) {
    const SongsListRow row = plan.rowAt(i);
    if (const auto* s = std::get_if<SongsListSongRow>(&row)) {
      out << u"song:"_s + songDedupKey(s->song) + (s->snippet ? u"~"_s + *s->snippet : QString());
    } else if (const auto* b = std::get_if<SongsListBeyondHeaderRow>(&row)) {
      out << u"beyond:"_s + QString::number(b->count);
    } else if (std::holds_alternative<SongsListLyricsHeaderRow>(row)) {
      out << u"lyrics"_s;
    } else {
      out << u"failed"_s;
    }
  }
  return out;
}

TEST(SongsListPlanTest, RowsPerSearchState) {
  const Song a = planSong("a"), b = planSong("b"), c = planSong("c"), d = planSong("d"), e = planSong("e");
  struct Case {
    const char* name;
    QList<Song> visible;
    SongsSearchState search;
    QStringList rows;
    int songCount;
  };
  SongsSearchState typed;
  typed.query = u"gr"_s;
  typed.hits = {hit(a, "TITLE"),
                hit(c, "LYRICS",
                    "\x02gr\x03"
                    "ace"),
                hit(d), hit(e, "lyrics")};
  SongsSearchState beyond = typed;
  beyond.hits = {hit(a, "TITLE")};
  beyond.beyondTotal = 3;
  beyond.beyondHits = {hit(a, "TITLE"), hit(b, "LYRICS", "x\x02gr\x03")};
  beyond.failed = true;
  SongsSearchState beyondCountOnly = typed;
  beyondCountOnly.hits = {};
  beyondCountOnly.beyondTotal = 4;
  SongsSearchState all = typed;
  all.showingAll = true;
  all.hits = {hit(a, "TITLE"), hit(a, "LYRICS", "again"), hit(b, "LYRICS", "ly")};
  const Case cases[] = {
      {"no query: the visible songs only", {a, b}, SongsSearchState::empty(), {u"song:a"_s, u"song:b"_s}, 2},
      {"hits after the songs, visible ones not repeated, lyrics hits last under their header",
       {a, b},
       typed,
       {u"song:a"_s, u"song:b"_s, u"song:d"_s, u"song:e"_s, u"lyrics"_s,
        u"song:c~\x02gr\x03"
        u"ace"_s},
       5},
      {"beyond hits follow their header even when they repeat a visible song; then the failure hint",
       {a},
       beyond,
       {u"song:a"_s, u"beyond:3"_s, u"song:a"_s, u"song:b~x\x02gr\x03"_s, u"failed"_s},
       1},
      {"a beyond count without hits shows no header", {a}, beyondCountOnly, {u"song:a"_s}, 1},
      {"show all: no visible songs, only the hits",
       {a, b},
       all,
       {u"song:a"_s, u"lyrics"_s, u"song:b~ly"_s},
       2},
  };
  for (const Case& c : cases) {
    const SongsListPlan plan = buildSongsListPlan(c.visible, c.search);
    EXPECT_EQ(describe(plan), c.rows) << c.name;
    EXPECT_EQ(plan.songCount, c.songCount) << c.name;
  }
}

TEST(SongsListPlanTest, BuiltInSongsAreKeyedByIdAndRowsTellSongsFromHeaders) {
  SongsSearchState search;
  search.query = u"x"_s;
  search.hits = {hit(builtIn(1, "One")), hit(builtIn(2, "Two"), "LYRICS", "t")};
  const SongsListPlan plan = buildSongsListPlan({builtIn(1, "One")}, search);
  EXPECT_EQ(describe(plan), (QStringList{u"song:#1"_s, u"lyrics"_s, u"song:#2~t"_s}));
  EXPECT_TRUE(plan.isSongAt(0));
  EXPECT_FALSE(plan.isSongAt(1));
  EXPECT_TRUE(plan.isSongAt(2));
  EXPECT_FALSE(plan.isSongAt(-1));
  EXPECT_FALSE(plan.isSongAt(3));
}

TEST(SongsListPlanTest, TheListSourceChoosesTheSearch) {
  SongsSearchState local;
  local.query = u"q"_s;
  local.hits = {hit(planSong("local"))};
  SongsSearchState server;
  server.query = u"q"_s;
  server.hits = {hit(planSong("server"))};
  struct Case {
    SongsSourceKind source;
    const char* shown;
  };
  for (const Case& c :
       {Case{SongsSourceKind::online, "song:server"}, Case{SongsSourceKind::offline, "song:local"},
        Case{SongsSourceKind::bundled, "song:local"}}) {
    SongsListData data;
    data.source = c.source;
    EXPECT_EQ(describe(songsListPlanFor(data, {}, local, server)), QStringList{QString::fromLatin1(c.shown)});
  }
}

TEST(SongsVisibleSongsTest, MatchesTitleAndOriginalTitleFolded) {
  const QList<Song> songs = {planSong("a", "Ёлка зимой"),
                             planSong("b", "Amazing Grace", "Удивительная благодать"),
                             planSong("c", "Holy, Holy, Holy")};
  struct Case {
    const char* query;
    QStringList slugs;
  };
  const Case cases[] = {
      {"", {u"a"_s, u"b"_s, u"c"_s}},
      {"  ", {u"a"_s, u"b"_s, u"c"_s}},
      {"елка", {u"a"_s}},
      {"ЁЛКА", {u"a"_s}},
      {"БЛАГОДАТЬ", {u"b"_s}},
      {"holy", {u"c"_s}},
      {"zzz", {}},
  };
  for (const Case& c : cases) {
    SongsVisibleSongs visible;
    QStringList got;
    for (const Song& s :
         visible.filter(QString::fromUtf8(c.query), songs, u"all||||"_s, SongsSourceKind::online))
      got << *s.slug;
    EXPECT_EQ(got, c.slugs) << c.query;
  }
}

TEST(SongsVisibleSongsTest, FoldedTextsAreBuiltOncePerListAndNewPagesShowForAStandingQuery) {
  SongsVisibleSongs visible;
  QList<Song> page = {planSong("a", "Grace"), planSong("b", "Glory")};
  EXPECT_EQ(visible.filter(u"gr"_s, page, u"sig"_s, SongsSourceKind::online).size(), 1);
  EXPECT_EQ(visible.filter(u"gra"_s, page, u"sig"_s, SongsSourceKind::online).size(), 1);
  EXPECT_EQ(visible.filter(u"gr"_s, page, u"sig"_s, SongsSourceKind::online).size(), 1);
  EXPECT_EQ(visible.haystackBuilds(), 1) << "the same list object is folded once";

  // The background loading appends a page while the query stands: its matches show at once.
  QList<Song> grown = page;
  grown.append(planSong("c", "Great is Thy faithfulness"));
  EXPECT_EQ(visible.filter(u"gr"_s, grown, u"sig"_s, SongsSourceKind::online).size(), 2);
  EXPECT_EQ(visible.haystackBuilds(), 2);
  EXPECT_EQ(visible.filter(u""_s, grown, u"sig"_s, SongsSourceKind::online).size(), 3);
}

}  // namespace
}  // namespace halvoren
