// The songs records' rules: the view settings' stored form (what each value writes, how each stored text
// reads), their clamping and identity; the arrangement a church sees and the edit target; the query clamp.
#include "app/features/songs/domain/song_arrangement.h"
#include "app/features/songs/domain/song_prefs.h"
#include "app/features/songs/domain/songs_search_state.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(SongPrefsTest, EachValueWritesItsTextAndDefaultsDeleteTheirKeys) {
  struct Case {
    const char* name;
    SongPrefs prefs;
    QMap<QString, QString> written;  // keys not listed are deleted
  };
  const QList<Case> cases{
      {"defaults", SongPrefs::defaults(), {}},
      {"lyric scale 1.15", SongPrefs().withLyricFontScale(1.15), {{kSongPrefsLyricFontScaleKey, u"1.15"_s}}},
      {"lyric scale 2.5", SongPrefs().withLyricFontScale(2.5), {{kSongPrefsLyricFontScaleKey, u"2.50"_s}}},
      {"chord scale 0.9", SongPrefs().withChordFontScale(0.9), {{kSongPrefsChordFontScaleKey, u"0.90"_s}}},
      {"chords hidden, no wrapping",
       SongPrefs().withShowChords(false).withWrapLines(false),
       {{kSongPrefsShowChordsKey, u"false"_s}, {kSongPrefsWrapLinesKey, u"false"_s}}},
      {"colours",
       SongPrefs().withLyricColor(SongTextColor::muted).withChordColor(SongTextColor::indigo),
       {{kSongPrefsLyricColorKey, u"muted"_s}, {kSongPrefsChordColorKey, u"indigo"_s}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto writes = songPrefsKvWrites(c.prefs);
    ASSERT_EQ(writes.size(), 6) << "every key is written or deleted";
    QMap<QString, QString> stored;
    for (auto it = writes.cbegin(); it != writes.cend(); ++it) {
      if (it.value()) stored.insert(it.key(), *it.value());
    }
    EXPECT_EQ(stored, c.written);
    EXPECT_EQ(songPrefsFromKvMap(stored), c.prefs) << "reads back as written";
  }
}

TEST(SongPrefsTest, StoredTextsReadLeniently) {
  struct Case {
    const char* name;
    QMap<QString, QString> stored;
    SongPrefs prefs;
  };
  const QList<Case> cases{
      {"empty table", {}, SongPrefs::defaults()},
      {"scale above the range", {{kSongPrefsLyricFontScaleKey, u"3"_s}}, SongPrefs().withLyricFontScale(2.5)},
      {"scale below the range",
       {{kSongPrefsChordFontScaleKey, u"0.5"_s}},
       SongPrefs().withChordFontScale(0.85)},
      {"scale that is no number", {{kSongPrefsLyricFontScaleKey, u"big"_s}}, SongPrefs::defaults()},
      {"a boolean other than false", {{kSongPrefsShowChordsKey, u"no"_s}}, SongPrefs::defaults()},
      {"unknown colour", {{kSongPrefsLyricColorKey, u"teal"_s}}, SongPrefs::defaults()},
  };
  for (const Case& c : cases) EXPECT_EQ(songPrefsFromKvMap(c.stored), c.prefs) << c.name;
}

TEST(SongPrefsTest, ScalesStayInRangeAndEqualValuesHashAlike) {
  EXPECT_EQ(SongPrefs().withLyricFontScale(9).lyricFontScale(), 2.5);
  EXPECT_EQ(SongPrefs(true, true, 0.1, 1.0, SongTextColor::red, SongTextColor::blue).lyricFontScale(), 0.85);
  const SongPrefs a = SongPrefs().withChordColor(SongTextColor::green).withLyricFontScale(1.2);
  const SongPrefs b = SongPrefs().withLyricFontScale(1.2).withChordColor(SongTextColor::green);
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  EXPECT_NE(a, SongPrefs::defaults());
  EXPECT_EQ(toString(a),
            u"SongPrefs(showChords: true, wrapLines: true, lyricFontScale: 1.2, chordFontScale: 1.0, "
            u"lyricColor: default, chordColor: green)"_s);
  for (SongTextColor color : allSongTextColors())
    EXPECT_EQ(songTextColorFromId(songTextColorId(color)), color) << toString(color).toStdString();
}

SongArrangement arrangement(qint64 id, const char* scope, bool canonical, bool workspaceDefault) {
  return SongArrangement{.id = id,
                         .scope = QString::fromLatin1(scope),
                         .body = u"x"_s,
                         .isCanonical = canonical,
                         .isWorkspaceDefault = workspaceDefault};
}

TEST(SongArrangementTest, TheChurchSeesItsDefaultThenTheCanonicalThenTheFirst) {
  struct Case {
    const char* name;
    QList<SongArrangement> list;
    std::optional<qint64> preferred;
  };
  const QList<Case> cases{
      {"none", {}, std::nullopt},
      {"the default even after a canonical",
       {arrangement(1, "CATALOG", true, false), arrangement(2, "WORKSPACE", false, true)},
       2},
      {"the canonical", {arrangement(1, "CATALOG", false, false), arrangement(2, "CATALOG", true, false)}, 2},
      {"the first", {arrangement(5, "CATALOG", false, false), arrangement(6, "CATALOG", false, false)}, 5},
  };
  for (const Case& c : cases) {
    const auto p = preferredSongArrangement(c.list);
    EXPECT_EQ(p ? std::optional(p->id) : std::nullopt, c.preferred) << c.name;
  }
}

TEST(SongArrangementTest, AnEditPatchesTheChurchsOwnArrangementElseForks) {
  const QList<SongArrangement> canonicalOnly{arrangement(1, "CATALOG", true, false),
                                             arrangement(9, "WORKSPACE", false, false)};
  struct Case {
    const char* name;
    QList<SongArrangement> list;
    std::optional<qint64> pending;
    SongArrangementSaveMode mode;
    qint64 base;
    std::optional<qint64> target;
  };
  const QList<Case> cases{
      {"only the canonical one", canonicalOnly, std::nullopt, SongArrangementSaveMode::fork, 1, std::nullopt},
      {"a pending fork in the list", canonicalOnly, 9, SongArrangementSaveMode::patch, 1, 9},
      {"a pending fork not in the list", canonicalOnly, 77, SongArrangementSaveMode::fork, 1, std::nullopt},
      {"a pending id that is not the church's", canonicalOnly, 1, SongArrangementSaveMode::fork, 1,
       std::nullopt},
      {"the preferred one is the church's",
       {arrangement(3, "WORKSPACE", false, true)},
       std::nullopt,
       SongArrangementSaveMode::patch,
       3,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = resolveSongEditTarget(c.list, c.pending);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->mode, c.mode);
    EXPECT_EQ(t->base.id, c.base);
    EXPECT_EQ(t->target ? std::optional(t->target->id) : std::nullopt, c.target);
  }
  EXPECT_FALSE(resolveSongEditTarget({}, 9));

  SongArrangement keyed = arrangement(1, "CATALOG", true, false);
  keyed.key = u" G "_s;
  keyed.body = u"  [G]body \n"_s;
  const SongArrangementDraft draft = SongArrangementDraft::of(keyed);
  EXPECT_EQ(draft, (SongArrangementDraft{.body = u"  [G]body \n"_s, .key = u"G"_s, .title = u""_s}));
  EXPECT_TRUE(draft.hasBody());
  EXPECT_FALSE(SongArrangementDraft{.body = u" \n\t"_s}.hasBody());
  EXPECT_EQ(qHash(draft), qHash(SongArrangementDraft{.body = u"  [G]body \n"_s, .key = u"G"_s}));
}

TEST(SongsSearchStateTest, AQueryIsCutAfterTwoHundredCodePoints) {
  QString pairs;
  for (int i = 0; i < 250; ++i) pairs += u"😀"_s;
  const QString cut = clampSongsSearchQuery(pairs);
  EXPECT_EQ(cut.toUcs4().size(), 200);
  EXPECT_EQ(cut.size(), 400) << "never inside a pair";
  EXPECT_EQ(clampSongsSearchQuery(u"short"_s), u"short"_s);
  EXPECT_EQ(clampSongsSearchQuery(QString(200, u'a')).size(), 200);
  EXPECT_EQ(clampSongsSearchQuery(QString(201, u'a')).size(), 200);
}

}  // namespace
}  // namespace halvoren
