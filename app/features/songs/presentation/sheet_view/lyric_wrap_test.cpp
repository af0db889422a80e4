// The chord-over-lyric layout with fake metrics (every lyric character 10 px wide, every chord character 8 px):
// tokens and their word and phrase flags, token advances, words, balanced rows with their phrase preference and
// short tail, and where chords land on a row so that they never touch.
#include "app/features/songs/presentation/sheet_view/lyric_wrap.h"
#include "app/features/songs/domain/sheet/chordpro_parser.h"

#include <gtest/gtest.h>

#include <limits>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

const TextMeasure kLyric = [](const QString& t) { return 10.0 * t.size(); };
const TextMeasure kChord = [](const QString& t) { return 8.0 * t.size(); };
constexpr double kGap = 7.5;     // 0.5 × a 15 px chord
constexpr double kMinGap = 3.0;  // 0.2 × a 15 px chord
constexpr double kPush = 10.0;   // one blank

SongLine lineOf(const QString& chordPro) { return parseChordPro(chordPro).sections.at(0).lines.at(0); }

LyricToken tok(std::optional<QString> chord, const QString& text, bool word, bool phrase) {
  return LyricToken{std::move(chord), text, word, phrase};
}

TEST(LyricWrapTest, TokensCarryTheChordAndTheWordAndPhraseStarts) {
  const std::optional<QString> none;
  const struct {
    const char* name;
    QString line;
    QList<LyricToken> tokens;
  } cases[] = {
      {"one piece per word, the chord on the first",
       u"[G]Sing a [C]song"_s,
       {tok(u"G"_s, u"Sing "_s, true, true), tok(none, u"a "_s, true, false),
        tok(u"C"_s, u"song"_s, true, false)}},
      {"chords inside a word continue it",
       u"[G]Hal[C]le[D]lu[E]jah"_s,
       {tok(u"G"_s, u"Hal"_s, true, true), tok(u"C"_s, u"le"_s, false, false),
        tok(u"D"_s, u"lu"_s, false, false), tok(u"E"_s, u"jah"_s, false, false)}},
      {"a chord without lyric is an empty token that starts a word",
       u"[G][C]la"_s,
       {tok(u"G"_s, u""_s, true, true), tok(u"C"_s, u"la"_s, true, false)}},
      {"punctuation ends a phrase",
       u"One, two. three; four"_s,
       {tok(none, u"One, "_s, true, true), tok(none, u"two. "_s, true, true),
        tok(none, u"three; "_s, true, true), tok(none, u"four"_s, true, true)}},
      {"a capital starts a phrase, Cyrillic too",
       u"и Слава [Am]тебе"_s,
       {tok(none, u"и "_s, true, false), tok(none, u"Слава "_s, true, true),
        tok(u"Am"_s, u"тебе"_s, true, false)}},
      {"leading blanks start a word even right after a chord",
       u"la[C] la"_s,
       {tok(none, u"la"_s, true, false), tok(u"C"_s, u" la"_s, true, false)}},
      {"a piece without letters follows the punctuation before it",
       u"la, [G]123 [C]«x»"_s,
       {tok(none, u"la, "_s, true, false), tok(u"G"_s, u"123 "_s, true, true),
        tok(u"C"_s, u"«x»"_s, true, false)}},
      {"a blank segment is one token",
       u"la [G]  [C]la"_s,
       {tok(none, u"la "_s, true, false), tok(u"G"_s, u"  "_s, true, true),
        tok(u"C"_s, u"la"_s, true, false)}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokenizeLyricLine(lineOf(c.line)), c.tokens) << c.name;
  EXPECT_EQ(tok(none, u"a "_s, true, false).toString(),
            u"LyricToken(chord: null, text: \"a \", word: true, phrase: false)"_s);
}

TEST(LyricWrapTest, AdvancesKeepChordsApart) {
  const struct {
    const char* name;
    LyricToken token;
    bool nextHasChord;
    bool nextStartsWord;
    double advance;
  } cases[] = {
      {"no chord: the lyric width", tok(std::nullopt, u"la "_s, true, true), true, true, 30},
      {"no chord after it: the chord overhangs", tok(u"Gmaj7"_s, u"a "_s, true, true), false, true, 20},
      {"two chords in different words: chord width plus the gap", tok(u"Gmaj7"_s, u"a "_s, true, true), true,
       true, 47.5},
      {"a short chord does not shrink the syllable", tok(u"G"_s, u"long "_s, true, true), true, true, 50},
      {"inside a word the push is at most one blank", tok(u"Gmaj7"_s, u"Hal"_s, true, true), true, false, 40},
      {"inside a word a chord just past the push gets the minimum gap", tok(u"Am"_s, u"H"_s, true, true),
       true, false, 19},
      {"an empty lyric is one blank wide", tok(u"G"_s, u""_s, true, true), false, true, 10},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(
        lyricTokenAdvance(c.token, kChord, kLyric, c.nextHasChord, c.nextStartsWord, kGap, kPush, kMinGap),
        c.advance)
        << c.name;
  }
  // The cap inside a word: when even chord + min gap exceeds one blank's push, the push stays at the cap.
  EXPECT_DOUBLE_EQ(lyricTokenAdvance(tok(u"Gmaj7sus4"_s, u"a"_s, true, true), kChord, kLyric, true, false,
                                     kGap, kPush, kMinGap),
                   20);
}

TEST(LyricWrapTest, WordsGroupTokensUntilTheNextWordStart) {
  const QList<LyricToken> tokens = tokenizeLyricLine(lineOf(u"[G]Hal[C]le[D]lu[E]jah [A]sing"_s));
  const QList<double> advances = lyricTokenAdvances(tokens, kChord, kLyric, kGap, kPush, kMinGap);
  const QList<WrapWord> words = groupWords(tokens, advances);
  ASSERT_EQ(words.size(), 2);
  EXPECT_EQ(words.at(0).tokens.size(), 4);
  EXPECT_TRUE(words.at(0).phrase);
  EXPECT_FALSE(words.at(1).phrase);
  double sum = 0;
  for (double a : words.at(0).advances) sum += a;
  EXPECT_DOUBLE_EQ(words.at(0).width, sum);
  // Each syllable grows by at most one blank: "Hal" 30 → 40 at most, however wide its chord.
  for (int i = 0; i < 3; ++i) {
    EXPECT_LE(words.at(0).advances.at(i), kLyric(words.at(0).tokens.at(i).text) + kPush);
  }
}

QList<WrapWord> wordsOfWidths(const QList<double>& widths, const QList<bool>& phrases = {}) {
  QList<WrapWord> words;
  for (qsizetype i = 0; i < widths.size(); ++i) {
    const bool phrase = i < phrases.size() ? phrases.at(i) : true;
    words.append(WrapWord{{tok(std::nullopt, u"w"_s, true, phrase)}, {widths.at(i)}, widths.at(i), phrase});
  }
  return words;
}

QList<int> rowSizes(const QList<LyricRow>& rows) {
  QList<int> sizes;
  for (const LyricRow& r : rows) sizes << int(r.words.size());
  return sizes;
}

TEST(LyricWrapTest, RowsAreTheFewestThatFitAndAsEvenAsPossible) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    QList<double> widths;
    QList<bool> phrases;
    double maxWidth;
    QList<int> rows;
    QList<bool> shortTails;
  } cases[] = {
      {"no words: one empty row", {}, {}, 100, {0}, {false}},
      {"unbounded width: one row", {300, 300, 300}, {}, inf, {3}, {false}},
      {"a word wider than the width has a row of its own",
       {30, 250, 30},
       {},
       100,
       {1, 1, 1},
       {false, false, true}},
      {"even rows: the greedy 3 + 1 becomes 2 + 2", {40, 40, 40, 40}, {}, 130, {2, 2}, {false, false}},
      {"ties keep the shorter first row", {30, 30, 30, 30, 30}, {}, 100, {2, 3}, {false, false}},
      {"a break before a phrase start is preferred",
       {30, 30, 30, 30, 30},
       {true, true, false, true, false},
       100,
       {3, 2},
       {false, false}},
      {"a narrow last row is a short tail", {90, 90, 30}, {}, 100, {1, 1, 1}, {false, false, true}},
      {"a last row of half the widest is no short tail", {80, 40}, {}, 100, {1, 1}, {false, false}},
  };
  for (const auto& c : cases) {
    const QList<LyricRow> rows = layoutLyricRows(wordsOfWidths(c.widths, c.phrases), c.maxWidth);
    EXPECT_EQ(rowSizes(rows), c.rows) << c.name;
    QList<bool> tails;
    for (const LyricRow& r : rows) tails << r.shortTail;
    EXPECT_EQ(tails, c.shortTails) << c.name;
  }
}

TEST(LyricWrapTest, ChordsOnARowNeverTouch) {
  // Four syllables of one word, each under a wide chord: the advances are capped inside the word, so the
  // chords are pushed right when placed, each starting the minimum gap after the one before.
  const QList<LyricToken> tokens = tokenizeLyricLine(lineOf(u"[Gmaj7]a[Dsus4]b[Em7b5]c[Cadd9]d"_s));
  const QList<double> advances = lyricTokenAdvances(tokens, kChord, kLyric, kGap, kPush, kMinGap);
  const QList<LyricRow> rows = layoutLyricRows(groupWords(tokens, advances), 1000);
  ASSERT_EQ(rows.size(), 1);
  const LyricRowPlacement placed = placeLyricRow(rows.at(0), kChord, kMinGap);
  double previousEnd = -1e9;
  QList<double> chordXs;
  QList<double> lyricXs;
  for (const PlacedLyricText& p : placed.pieces) {
    if (!p.chord) {
      lyricXs << p.x;
      continue;
    }
    EXPECT_GE(p.x, previousEnd + kMinGap - 1e-9) << p.text.toStdString();
    previousEnd = p.x + kChord(p.text);
    chordXs << p.x;
  }
  EXPECT_EQ(lyricXs, (QList<double>{0, 20, 40, 60}));
  EXPECT_EQ(chordXs, (QList<double>{0, 43, 86, 129}));
  EXPECT_DOUBLE_EQ(placed.width, 129 + 40);

  // An empty lyric is placed as one blank.
  const LyricRowPlacement empty = placeLyricRow(
      layoutLyricRows(groupWords(tokenizeLyricLine(lineOf(u"[G]"_s)), {10}), 100).at(0), kChord, kMinGap);
  EXPECT_EQ(empty.pieces.at(0), (PlacedLyricText{u" "_s, 0, false}));
}

}  // namespace
}  // namespace halvoren
