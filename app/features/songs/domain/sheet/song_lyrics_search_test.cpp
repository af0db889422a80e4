// The lyrics search text and first line of a sheet, the fold that queries and texts share, the snippet
// window with its marks and cap, the reading of marked snippets, local match sections and the body summary.
#include "app/features/songs/domain/sheet/chordpro_parser.h"
#include "app/features/songs/domain/sheet/song_body_summarizer.h"
#include "app/features/songs/domain/sheet/song_lyrics_index.h"
#include "app/features/songs/domain/sheet/song_match_section.h"
#include "app/features/songs/domain/sheet/song_snippet.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// The snippet with its marks shown as « and ».
QString shown(const std::optional<QString>& snippet) {
  if (!snippet) return u"(none)"_s;
  QString out = *snippet;
  out.replace(QChar(kSnippetMarkStart), u'«').replace(QChar(kSnippetMarkEnd), u'»');
  return out;
}

TEST(SongLyricsSearchTest, NormalizingFoldsYoCollapsesBlanksAndControlsAndTrims) {
  const struct {
    QString text;
    QString normalized;
  } cases[] = {
      {u"  Ёлка\t\u00A0и\nёж "_s, u"Елка и еж"_s},
      {u"\u0001\u0002\u007F\u009F"_s, u""_s},
      {u"a\u2003\u3000b\uFEFFc"_s, u"a b c"_s},
      {u"a\u0003b"_s, u"a b"_s},
      {u"Ёжик"_s, u"Ежик"_s},
  };
  for (const auto& c : cases) EXPECT_EQ(normalizeSongLyrics(c.text), c.normalized) << c.text.toStdString();
  EXPECT_EQ(songLyricsSearchQuery(u" ЁЖИК  в "_s), u"ежик в"_s);
}

TEST(SongLyricsSearchTest, FoldingKeepsEveryCharacterInPlace) {
  // Full lower-casing writes "İ" as two code units; the fold maps it to one, so positions stay aligned.
  const struct {
    QString text;
    QString folded;
  } cases[] = {
      {u"ПРИВЕТ Ёж"_s, u"привет еж"_s},
      {u"İstanbul"_s, u"istanbul"_s},
      {u"STRASSE Straße"_s, u"strasse straße"_s},
      {u"\U00010400x"_s, u"\U00010428x"_s},  // a letter outside the basic plane
      {u"a\xD800"
       u"b"_s,
       u"a\xD800"
       u"b"_s},  // a lone surrogate stays as it is
  };
  for (const auto& c : cases) {
    const QString folded = songSearchFold(c.text);
    EXPECT_EQ(folded, c.folded) << c.text.toStdString();
    EXPECT_EQ(folded.size(), c.text.size()) << c.text.toStdString();
  }
}

TEST(SongLyricsSearchTest, SearchTextAndFirstLineOfASheet) {
  const struct {
    const char* name;
    QString body;
    QString firstLine;
    QString text;
  } cases[] = {
      {"chords, directives and labels are left out",
       u"{title: T}\n{soc: Chorus}\n[G]Hal[C]lelujah,  sing\n{eoc}"_s, u"Hallelujah, sing"_s,
       u"Hallelujah, sing"_s},
      {"blank and chord-only lines do not give the first line", u"\n[G] [C]\n\n  Вот  [Am]ёлка\nи всё"_s,
       u"Вот елка"_s, u"Вот елка и все"_s},
      {"no lyrics at all", u"{c: Intro}\n[G] [C]"_s, u""_s, u""_s},
      {"lines of all sections in order", u"{sov}\none\n{eov}\n{soc}\ntwo\n{eoc}\nthree"_s, u"one"_s,
       u"one two three"_s},
  };
  for (const auto& c : cases) {
    const SongLyricsSearchIndex index = songLyricsSearchIndexOf(parseChordPro(c.body));
    EXPECT_EQ(index.firstLine, c.firstLine) << c.name;
    EXPECT_EQ(index.text, c.text) << c.name;
  }
}

TEST(SongLyricsSearchTest, SnippetsAroundTheFirstMatch) {
  const QString twelve = u"one two three four five six seven eight nine ten eleven twelve"_s;
  const struct {
    const char* name;
    QString text;
    QString query;
    QString snippet;
  } cases[] = {
      {"five words before, four after", twelve, u"six"_s,
       u"one two three four five «six» seven eight nine ten"_s},
      {"near the start the window is short on the left", twelve, u"two"_s,
       u"one «two» three four five six"_s},
      {"near the end it is short on the right", twelve, u"twelve"_s,
       u"seven eight nine ten eleven «twelve»"_s},
      {"a match inside a word marks the word, every match", u"light and night"_s, u"ight"_s,
       u"«light» and «night»"_s},
      {"a query over two words marks them as one run", twelve, u"ix sev"_s,
       u"two three four five «six seven» eight nine ten eleven"_s},
      {"the original's case is kept, Cyrillic too", u"Слава Господу, СЛАВА вовек"_s, u"слава"_s,
       u"«Слава» Господу, «СЛАВА» вовек"_s},
      {"ё in the text is found by е", u"Ёлка в лесу"_s, u"елка"_s, u"«Ёлка» в лесу"_s},
      {"positions stay right after a letter whose full lower case is longer", u"İİ abc İİ abc"_s, u"abc"_s,
       u"İİ «abc» İİ «abc»"_s},
      {"not present", twelve, u"zero"_s, u"(none)"_s},
      {"empty query", twelve, u""_s, u"(none)"_s},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(buildSongLyricsSnippet(c.text, c.query)), c.snippet) << c.name;
}

TEST(SongLyricsSearchTest, LongSnippetsAreCutAt256UnitsKeepingMarksClosed) {
  const QString word(60, u'a');
  const QString long1 = word + u' ' + word + u' ' + word + u' ' + word + u" x"_s + QString(100, u'b');
  // The run starting at "x" opens inside the cap: the cut leaves it closed.
  const std::optional<QString> s = buildSongLyricsSnippet(long1, u"x"_s);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->size(), 256);
  EXPECT_EQ(s->back(), QChar(kSnippetMarkEnd));
  EXPECT_EQ(s->count(QChar(kSnippetMarkStart)), 1);

  // A surrogate pair cut in half loses its high half: five units before the pictures leave 251 for them.
  QString emoji;
  for (int i = 0; i < 200; ++i) emoji += u"\U0001F600"_s;
  const std::optional<QString> e = buildSongLyricsSnippet(u"xy "_s + emoji, u"x"_s);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->size(), 255);
  EXPECT_TRUE(e->back().isLowSurrogate());

  const std::optional<QString> shortOne = buildSongLyricsSnippet(u"short text"_s, u"short"_s);
  EXPECT_EQ(shown(shortOne), u"«short» text"_s);
}

TEST(SongLyricsSearchTest, MarkedSnippetsReadIntoParts) {
  const QChar o(kSnippetMarkStart);
  const QChar c(kSnippetMarkEnd);
  const struct {
    const char* name;
    QString text;
    QList<SnippetPart> parts;
  } cases[] = {
      {"no marks: one plain part", u"plain"_s, {{u"plain"_s, false}}},
      {"empty text: no part", u""_s, {}},
      {"two runs after plain text stay apart",
       u"a "_s + o + u"b"_s + c + o + u"c"_s + c,
       {{u"a "_s, false}, {u"b"_s, true}, {u"c"_s, true}}},
      {"a second opening mark and a stray closing one change nothing",
       c + u"a"_s + o + o + u"b"_s + c + u"d"_s,
       {{u"a"_s, false}, {u"b"_s, true}, {u"d"_s, false}}},
      {"an empty run gives no part", u"a"_s + o + c + u"b"_s, {{u"a"_s, false}, {u"b"_s, false}}},
      {"a run never closed is plain", u"a"_s + o + u"b"_s, {{u"a"_s, false}, {u"b"_s, false}}},
      {"line feeds are kept", u"a\n"_s + o + u"b\nc"_s + c, {{u"a\n"_s, false}, {u"b\nc"_s, true}}},
  };
  for (const auto& k : cases) EXPECT_EQ(parseSongSnippet(k.text), k.parts) << k.name;
  EXPECT_EQ((SnippetPart{u"b\nc"_s, true}).toString(), u"SnippetPart(*b\\nc)"_s);
  EXPECT_EQ((SnippetPart{u"a"_s, false}).toString(), u"SnippetPart(a)"_s);
}

TEST(SongLyricsSearchTest, MatchSections) {
  EXPECT_EQ(songMatchSectionFromWire(u"LYRICS"_s), SongMatchSection::lyrics);
  EXPECT_EQ(songMatchSectionFromWire(u"lyrics"_s), SongMatchSection::title);
  EXPECT_EQ(songMatchSectionFromWire(std::nullopt), SongMatchSection::title);
  EXPECT_EQ(songMatchSectionFromWire(u"TITLE"_s), SongMatchSection::title);
  EXPECT_EQ(toString(SongMatchSection::lyrics), u"SongMatchSection.lyrics"_s);

  const struct {
    const char* name;
    QString query;
    QString author;
    QString firstLine;
    std::optional<QString> originalTitle;
    QString title;
    QString expected;
  } cases[] = {
      {"in the title", u"благо"_s, u""_s, u""_s, std::nullopt, u"Благодать"_s, u"TITLE"_s},
      {"in the original title only", u"grace"_s, u""_s, u""_s, u"Amazing Grace"_s, u"Благодать"_s,
       u"TITLE"_s},
      {"in the author", u"newton"_s, u"John Newton"_s, u""_s, std::nullopt, u"T"_s, u"TITLE"_s},
      {"in the first line", u"ёлк"_s, u""_s, u"Ёлка"_s, std::nullopt, u"T"_s, u"TITLE"_s},
      {"in none of them", u"river"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"LYRICS"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        songLocalMatchedIn(songLyricsSearchQuery(c.query), c.author, c.firstLine, c.originalTitle, c.title),
        c.expected)
        << c.name;
  }
}

TEST(SongLyricsSearchTest, TheBodySummaryTheSongTablesKeep) {
  const SongBodySummary s = summarizeSongBody(
      u"{title: T}\n{subtitle: Джон Ньютон}\n{key: G}\n{c: Вступление}\n[G]\n[G]О, благо[C]дать"_s);
  EXPECT_TRUE(s.hasChords);
  EXPECT_EQ(s.key, u"G"_s);
  EXPECT_EQ(s.author, u"Джон Ньютон"_s);
  EXPECT_EQ(s.firstLine, u"О, благодать"_s);
  EXPECT_EQ(s.lyricsSearchText, u"О, благодать"_s);

  const SongBodySummary plain = summarizeSongBody(u"[Verse] words"_s);
  EXPECT_FALSE(plain.hasChords);
  EXPECT_EQ(plain.key, std::nullopt);
  EXPECT_EQ(plain.author, std::nullopt);
  EXPECT_EQ(plain.lyricsSearchText, u"[Verse] words"_s);
}

}  // namespace
}  // namespace halvoren
