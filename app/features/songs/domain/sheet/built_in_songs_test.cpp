// The hymns built into the client: every shipped file reads back as it was written and carries what the
// catalogue shows (title, author, key, chords, sections); the library's order, ids and languages; the seed
// songs when nothing ships; and the rules that name a song from its file path.
#include "app/features/songs/domain/sheet/built_in_songs.h"
#include "app/features/songs/domain/sheet/chordpro_parser.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(BuiltInSongsTest, EveryShippedHymnReadsBackAsWritten) {
  const QStringList paths = builtInSongAssetPaths();
  ASSERT_EQ(paths.size(), 12);
  QHash<QString, int> perLanguage;
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    const SongSheet sheet = parseChordPro(loadBuiltInSongText(path));
    EXPECT_EQ(parseChordPro(songSheetToChordPro(sheet)), sheet);
    EXPECT_TRUE(sheet.title && !sheet.title->isEmpty());
    EXPECT_TRUE(sheet.subtitle && !sheet.subtitle->isEmpty());
    EXPECT_TRUE(sheet.key && !sheet.key->isEmpty());
    EXPECT_TRUE(sheetHasChords(sheet));
    EXPECT_GE(sheet.sections.size(), 2);
    for (const SongSection& section : sheet.sections) {
      EXPECT_NE(section.kind, SectionKind::other) << "every line belongs to a named section";
    }
    ++perLanguage[languageFromAssetPath(path)];
  }
  EXPECT_EQ(perLanguage.value(u"en"_s), 6);
  EXPECT_EQ(perLanguage.value(u"ru"_s), 6);
}

TEST(BuiltInSongsTest, TheLibraryIsSortedByTitleWithIdsByPath) {
  const QList<BuiltInSong> songs = loadBuiltInSongs();
  ASSERT_EQ(songs.size(), 12);
  QSet<qint64> ids;
  for (qsizetype i = 0; i < songs.size(); ++i) {
    ids.insert(songs.at(i).id);
    if (i > 0) {
      EXPECT_LE(songs.at(i - 1).title.toLower(), songs.at(i).title.toLower());
    }
    EXPECT_TRUE(songs.at(i).hasChords);
  }
  EXPECT_EQ(ids.size(), 12);
  EXPECT_TRUE(ids.contains(1) && ids.contains(12));

  const QHash<qint64, SongLyricsSearchIndex> index = builtInSongLyricsIndex(songs);
  EXPECT_EQ(index.size(), 12);
  for (const BuiltInSong& song : songs)
    EXPECT_FALSE(index.value(song.id).text.isEmpty()) << song.title.toStdString();
}

TEST(BuiltInSongsTest, FilesAreNamedByTheirDirectivesElseByTheirPath) {
  const QHash<QString, QString> files = {
      {u"assets/songs/x.chordpro"_s, u"[G]la"_s},
      {u"assets/songs/en/Morning Song (Capo 2).chordpro"_s, u"{subtitle: S}\n{key: D}\n[D]Morning"_s},
      {u"assets/songs/en/b.chordpro"_s, u"{title: a named}\nno chords"_s},
      {u"assets/other/skip.chordpro"_s, u"x"_s},
      {u"assets/songs/readme.txt"_s, u"x"_s},
  };
  const QList<BuiltInSong> songs =
      builtInSongsFrom(files.keys(), [&](const QString& p) { return files.value(p); });
  ASSERT_EQ(songs.size(), 3);
  // Paths sorted: en/Morning…, en/b…, x… give ids 1, 2, 3; titles sorted: "a named", "Morning Song", "x".
  EXPECT_EQ(songs.at(0),
            (BuiltInSong{2, u"a named"_s, u""_s, u""_s, u"en"_s, u"{title: a named}\nno chords"_s, false}));
  EXPECT_EQ(songs.at(1), (BuiltInSong{1, u"Morning Song"_s, u"S"_s, u"D"_s, u"en"_s,
                                      u"{subtitle: S}\n{key: D}\n[D]Morning"_s, true}));
  EXPECT_EQ(songs.at(2), (BuiltInSong{3, u"x"_s, u""_s, u""_s, u"ru"_s, u"[G]la"_s, true}));
}

TEST(BuiltInSongsTest, WithoutFilesTheSixSeedHymnsStandIn) {
  const QList<BuiltInSong> songs =
      builtInSongsFrom({u"assets/fonts/a.otf"_s}, [](const QString&) { return QString(); });
  const struct {
    qint64 id;
    QString title;
    QString key;
    std::optional<QString> tempo;
    std::optional<QString> capo;
  } expected[] = {
      {1, u"Великий Бог"_s, u"G"_s, u"72"_s, std::nullopt},
      {2, u"Благодать"_s, u"G"_s, std::nullopt, std::nullopt},
      {3, u"Свят, свят, свят"_s, u"D"_s, std::nullopt, std::nullopt},
      {4, u"Господь — Пастырь мой"_s, u"Em"_s, std::nullopt, std::nullopt},
      {5, u"Хвалю Тебя"_s, u"C"_s, u"80"_s, std::nullopt},
      {6, u"Ты достоин"_s, u"A"_s, std::nullopt, u"2"_s},
  };
  ASSERT_EQ(songs.size(), 6);
  for (int i = 0; i < 6; ++i) {
    const BuiltInSong& song = songs.at(i);
    const SongSheet sheet = parseChordPro(song.body);
    EXPECT_EQ(song.id, expected[i].id);
    EXPECT_EQ(song.title, expected[i].title);
    EXPECT_EQ(sheet.title, expected[i].title);
    EXPECT_EQ(song.key, expected[i].key);
    EXPECT_EQ(sheet.key, expected[i].key);
    EXPECT_EQ(sheet.tempo, expected[i].tempo);
    EXPECT_EQ(sheet.capo, expected[i].capo);
    EXPECT_EQ(song.language, u"ru"_s);
    EXPECT_EQ(sheet.subtitle, song.author);
    EXPECT_TRUE(song.hasChords && sheetHasChords(sheet));
    bool verse = false, chorus = false;
    for (const SongSection& s : sheet.sections) {
      verse |= s.kind == SectionKind::verse;
      chorus |= s.kind == SectionKind::chorus;
    }
    EXPECT_TRUE(verse && chorus) << song.title.toStdString();
  }
}

TEST(BuiltInSongsTest, LanguageAndTitleFromAPath) {
  const struct {
    QString path;
    QString language;
  } languages[] = {
      {u"assets/songs/en/a.chordpro"_s, u"en"_s}, {u"assets/songs/EN/a.chordpro"_s, u"en"_s},
      {u"assets/songs/a.chordpro"_s, u"ru"_s},    {u"assets/songs/eng/a.chordpro"_s, u"ru"_s},
      {u"other/songs/en/a.chordpro"_s, u"ru"_s},  {u"assets/songs/de/x/a.chordpro"_s, u"de"_s},
  };
  for (const auto& c : languages)
    EXPECT_EQ(languageFromAssetPath(c.path), c.language) << c.path.toStdString();
  EXPECT_EQ(titleFromAssetPath(u"assets/songs/Morning Song (Capo 2).chordpro"_s), u"Morning Song"_s);
  EXPECT_EQ(titleFromAssetPath(u"assets/songs/ru/ Псалом 22 .chordpro"_s), u"Псалом 22"_s);
  EXPECT_EQ(titleFromAssetPath(u"assets/songs/a (b) c.chordpro"_s), u"a (b) c"_s);
}

TEST(BuiltInSongsTest, AFileThatCannotBeReadFailsTheLoad) {
  EXPECT_THROW(loadBuiltInSongText(u"assets/songs/missing.chordpro"_s), BuiltInSongLoadError);
}

}  // namespace
}  // namespace halvoren
