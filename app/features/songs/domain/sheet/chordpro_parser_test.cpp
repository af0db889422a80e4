// The ChordPro reader, one row per rule of its grammar: line breaks, what makes a directive, the header and
// section directives, comment kinds, how a line splits into chord segments, which bracketed texts are chords,
// and what closing a section drops. A sheet is compared through a compact description:
//   kind(label){line / line}   with each segment written "<chord>text" and a blank line "·".
#include "app/features/songs/domain/sheet/chordpro_parser.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QString describeLine(const SongLine& line) {
  if (line.isBlank()) return u"·"_s;
  QString out;
  for (const SongSegment& s : line.segments) {
    if (s.chord) out += u'<' + s.chord->render() + u'>';
    out += s.text;
  }
  return out;
}

QString describe(const SongSheet& sheet) {
  QStringList sections;
  for (const SongSection& section : sheet.sections) {
    QStringList lines;
    for (const SongLine& line : section.lines) lines << describeLine(line);
    sections << sectionKindName(section.kind) + (section.label ? u'(' + *section.label + u')' : QString()) +
                    u'{' + lines.join(u" / "_s) + u'}';
  }
  return sections.join(u' ');
}

QString headers(const SongSheet& sheet) {
  QStringList out;
  const auto add = [&](const char* name, const std::optional<QString>& v) {
    if (v) out << QLatin1String(name) + u'=' + *v;
  };
  add("title", sheet.title);
  add("subtitle", sheet.subtitle);
  add("key", sheet.key);
  add("capo", sheet.capo);
  add("tempo", sheet.tempo);
  return out.join(u';');
}

struct GrammarCase {
  const char* rule;
  QString body;
  QString sections;
  QString headers;
};

TEST(ChordProParserTest, EachRuleOfTheGrammar) {
  const GrammarCase cases[] = {
      {"an empty body has no sections and no header values", u""_s, u""_s, u""_s},
      {"lines split at CR LF, lone CR and lone LF", u"a\r\nb\rc\nd"_s, u"other{a / b / c / d}"_s, u""_s},
      {"a CR LF pair is one break, not two", u"a\r\n\r\nb"_s, u"other{a / · / b}"_s, u""_s},
      {"lyric lines without directives are one unlabelled section", u"one\ntwo"_s, u"other{one / two}"_s,
       u""_s},
      {"a directive is a trimmed line in braces", u"  {title: X}  \nla"_s, u"other{la}"_s, u"title=X"_s},
      {"text after the closing brace makes a content line", u"{title: A} B"_s, u"other{{title: A} B}"_s,
       u""_s},
      {"directive names ignore case, values keep it", u"{Title: My Song}\n{SOC}\nla\n{EOC}"_s,
       u"chorus{la}"_s, u"title=My Song"_s},
      {"name and value are trimmed", u"{ key : G }"_s, u""_s, u"key=G"_s},
      {"a directive without a value sets the empty text", u"{title}\n{subtitle:}"_s, u""_s,
       u"title=;subtitle="_s},
      {"short names t and st", u"{t: T}\n{st: S}"_s, u""_s, u"title=T;subtitle=S"_s},
      {"the last header wins", u"{key: C}\n{capo: 1}\n{key: G}\n{capo: 3}\n{tempo: 80}"_s, u""_s,
       u"key=G;capo=3;tempo=80"_s},
      {"a value is cut at the first colon only", u"{title: Psalm 23: The Lord}"_s, u""_s,
       u"title=Psalm 23: The Lord"_s},
      {"headers inside a section do not touch it", u"{soc}\na\n{key: D}\nb\n{eoc}"_s, u"chorus{a / b}"_s,
       u"key=D"_s},
      {"an unknown directive contributes nothing", u"{x_custom: 3}\na\n{new_page}\nb"_s, u"other{a / b}"_s,
       u""_s},
      {"start directives with labels", u"{sov: Verse 1}\na\n{eov}\n{sob: Bridge}\nb\n{eob}"_s,
       u"verse(Verse 1){a} bridge(Bridge){b}"_s, u""_s},
      {"long start and end names",
       u"{start_of_chorus}\na\n{end_of_chorus}\n{start_of_verse}\nb\n{end_of_verse}"_s,
       u"chorus{a} verse{b}"_s, u""_s},
      {"an end directive closes a section of any kind", u"{sov}\na\n{eoc}\nb"_s, u"verse{a} other{b}"_s,
       u""_s},
      {"an end directive with nothing open does nothing", u"{eoc}\na"_s, u"other{a}"_s, u""_s},
      {"a start directive closes the open section", u"{sov}\na\n{soc}\nb"_s, u"verse{a} chorus{b}"_s, u""_s},
      {"a section's trailing blank lines are dropped, leading and inner ones stay",
       u"{sov}\n\na\n\nb\n\n\n{eov}"_s, u"verse{· / a / · / b}"_s, u""_s},
      {"a trailing line break leaves no blank line", u"a\n\n"_s, u"other{a}"_s, u""_s},
      {"blank lines between sections leave no section", u"{sov}\na\n{eov}\n\n\n{soc: Chorus}\nb\n{eoc}"_s,
       u"verse{a} chorus(Chorus){b}"_s, u""_s},
      {"an unlabelled empty section is dropped", u"{soc}\n{eoc}\n{c}"_s, u""_s, u""_s},
      {"a labelled section without lines stays", u"{c: Chorus x2}"_s, u"comment(Chorus x2){}"_s, u""_s},
      {"a comment section runs until the next directive", u"{c: Intro}\n[G] [C]\n{sov}\nla"_s,
       u"intro(Intro){<G> <C>} verse{la}"_s, u""_s},
      {"lines after a closed section open an implicit one", u"{soc}\na\n{eoc}\nb\n\nc"_s,
       u"chorus{a} other{b / · / c}"_s, u""_s},
      {"trailing white space of a line is removed", u"la la \t"_s, u"other{la la}"_s, u""_s},
      {"leading white space of a line stays in its first segment", u"  [Am]line"_s, u"other{  <Am>line}"_s,
       u""_s},
      {"a line of blanks is a blank line", u"a\n   \nb"_s, u"other{a / · / b}"_s, u""_s},
      {"a chord starts a segment over the text after it", u"[G]Sing a [C]song"_s,
       u"other{<G>Sing a <C>song}"_s, u""_s},
      {"text before the first chord is a chord-less segment", u"Hello [G]"_s, u"other{Hello <G>}"_s, u""_s},
      {"a chord directly before another gets an empty segment", u"[C][G/B]text"_s, u"other{<C><G/B>text}"_s,
       u""_s},
      {"a bracket without a closing one is text", u"a [b"_s, u"other{a [b}"_s, u""_s},
      {"bracketed text that is no chord stays literal, brackets kept",
       u"[Verse] [Chorus 2] [x2] [am] [C/E7] [C/]"_s, u"other{[Verse] [Chorus 2] [x2] [am] [C/E7] [C/]}"_s,
       u""_s},
      {"any suffix without blanks makes a chord, so Chorus is C", u"[Chorus]Sing"_s, u"other{<Chorus>Sing}"_s,
       u""_s},
      {"the bracketed text is trimmed", u"[ Am ]x"_s, u"other{<Am>x}"_s, u""_s},
      {"the first closing bracket ends the chord", u"[G]]x"_s, u"other{<G>]x}"_s, u""_s},
  };
  for (const GrammarCase& c : cases) {
    const SongSheet sheet = parseChordPro(c.body);
    EXPECT_EQ(describe(sheet), c.sections) << c.rule;
    EXPECT_EQ(headers(sheet), c.headers) << c.rule;
  }
}

TEST(ChordProParserTest, SegmentsCarryTheParsedChordAndTheExactText) {
  const SongLine line = parseChordPro(u"[G]Sing a [C]song"_s).sections.at(0).lines.at(0);
  ASSERT_EQ(line.segments.size(), 2);
  EXPECT_EQ(line.segments.at(0), (SongSegment{Chord{u"G"_s, u""_s, std::nullopt}, u"Sing a "_s}));
  EXPECT_EQ(line.segments.at(1), (SongSegment{Chord{u"C"_s, u""_s, std::nullopt}, u"song"_s}));

  const SongLine chorus = parseChordPro(u"[Chorus]"_s).sections.at(0).lines.at(0);
  ASSERT_EQ(chorus.segments.size(), 1);
  EXPECT_EQ(chorus.segments.at(0), (SongSegment{Chord{u"C"_s, u"horus"_s, std::nullopt}, u""_s}));
}

TEST(ChordProParserTest, CommentKindsComeFromWordsIntroFirst) {
  const struct {
    QString comment;
    SectionKind kind;
  } cases[] = {
      {u"Вступление"_s, SectionKind::intro},       {u"Intro"_s, SectionKind::intro},
      {u"Интро"_s, SectionKind::comment},          {u"Instrumental intro"_s, SectionKind::intro},
      {u"Проигрыш"_s, SectionKind::interlude},     {u"INTERLUDE 2"_s, SectionKind::interlude},
      {u"Инструментал"_s, SectionKind::interlude}, {u"Вступ"_s, SectionKind::intro},
      {u"Repeat twice"_s, SectionKind::comment},
  };
  for (const auto& c : cases) {
    const SongSheet sheet = parseChordPro(u"{c: "_s + c.comment + u"}\n[G]la"_s);
    ASSERT_EQ(sheet.sections.size(), 1) << c.comment.toStdString();
    EXPECT_EQ(sheet.sections.at(0).kind, c.kind) << c.comment.toStdString();
    EXPECT_EQ(sheet.sections.at(0).label, c.comment);
  }
}

TEST(ChordProParserTest, ChordGrammar) {
  const struct {
    QString text;
    std::optional<Chord> chord;
  } cases[] = {
      {u"Am7"_s, Chord{u"A"_s, u"m7"_s, std::nullopt}},
      {u"F#m7b5"_s, Chord{u"F#"_s, u"m7b5"_s, std::nullopt}},
      {u"C(add9)"_s, Chord{u"C"_s, u"(add9)"_s, std::nullopt}},
      {u"Dsus4"_s, Chord{u"D"_s, u"sus4"_s, std::nullopt}},
      {u"H7"_s, Chord{u"H"_s, u"7"_s, std::nullopt}},
      {u"Bbmaj7/F"_s, Chord{u"Bb"_s, u"maj7"_s, u"F"_s}},
      {u"G/F#"_s, Chord{u"G"_s, u""_s, u"F#"_s}},
      {u"b"_s, std::nullopt},
      {u" Am "_s, Chord{u"A"_s, u"m"_s, std::nullopt}},
      {u""_s, std::nullopt},
      {u"   "_s, std::nullopt},
      {u"am"_s, std::nullopt},
      {u"Verse"_s, std::nullopt},
      {u"Chorus 2"_s, std::nullopt},
      {u"C/E7"_s, std::nullopt},
      {u"C/"_s, std::nullopt},
      {u"C/e"_s, std::nullopt},
      {u"C/E "_s, Chord{u"C"_s, u""_s, u"E"_s}},  // the whole text is trimmed before the bass is read
      {u"x2"_s, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseChord(c.text), c.chord) << c.text.toStdString();
}

TEST(ChordProParserTest, HasChordsOnlyForRealChords) {
  EXPECT_TRUE(hasChordsIn(u"la [G]la"_s));
  EXPECT_TRUE(hasChordsIn(u"{c: Intro}\n[Em]"_s));
  EXPECT_FALSE(hasChordsIn(u"[Verse] la [x2] [am]"_s));
  EXPECT_FALSE(hasChordsIn(u""_s));
}

TEST(ChordProParserTest, RecordsPrintAndCompareByValue) {
  const SongSheet a = parseChordPro(u"{title: T}\n{key: G}\n{soc: Chorus}\n[G]la\n{eoc}"_s);
  const SongSheet b = parseChordPro(u"{title: T}\n{key: G}\n{soc: Chorus}\n[G]la\n{eoc}"_s);
  EXPECT_EQ(a.sections.at(0).lines.at(0), b.sections.at(0).lines.at(0));
  EXPECT_EQ(qHash(a.sections.at(0)), qHash(b.sections.at(0)));
  EXPECT_EQ(a.sections.at(0).toString(), u"SongSection(SectionKind.chorus, label: Chorus, 1 lines)"_s);
  EXPECT_EQ(a.toString(), u"SongSheet(title: T, key: G, 1 sections)"_s);
  EXPECT_EQ((SongSegment{Chord{u"G"_s, u""_s, u"B"_s}, u""_s}).toString(),
            u"SongSegment(chord: G/B, text: ∅)"_s);
  EXPECT_EQ((SongSegment{std::nullopt, u"la"_s}).toString(), u"SongSegment(chord: null, text: la)"_s);
  EXPECT_EQ(Chord({u"F#"_s, u"m"_s, std::nullopt}).toString(), u"Chord(F#m)"_s);
}

// Song bodies come from the server: a body made of unmatched "[" must cost one pass over it (counted in the
// characters the reader looks at), and a body longer than the editor accepts is read only as far as the
// editor would keep it. Within the limit, a "[" that has no "]" after it leaves the rest of its line as lyric.
TEST(ChordProParserTest, HostileBodiesAreReadInOnePassUpToTheEditorsLimit) {
  const qsizetype limit = kSongBodyMaxLength;
  const QString brackets = QString(256 * 1024, u'[');
  const QString linesOfBrackets = u"[x [y\n"_s.repeated(50000);
  QString pairAtTheLimit = QString(limit - 1, u'a') + u"😀b"_s;
  struct Case {
    const char* what;
    QString body;
    QString lyric;  // the lines' texts joined by line breaks
    QStringList chords;
  };
  const Case cases[] = {
      {"one line of unmatched brackets", brackets, brackets.left(limit), {}},
      {"a chord, then unmatched brackets", u"[G]"_s + brackets, brackets.left(limit - 3), {u"G"_s}},
      {"lines of unmatched brackets", linesOfBrackets, linesOfBrackets.left(limit), {}},
      {"never half a character at the limit", pairAtTheLimit, QString(limit - 1, u'a'), {}},
      {"a bracket without a close within the limit", u"[Am]la [ la [G"_s, u"la [ la [G"_s, {u"Am"_s}},
      {"a close before the next open", u"[ [C]la"_s, u"[ [C]la"_s, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChordProReadCost cost;
    const SongSheet sheet = parseChordPro(c.body, &cost);
    const qsizetype read = std::min(c.body.size(), limit);
    EXPECT_LE(cost.visited, 3 * read)
        << "not one pass: " << cost.visited << " characters looked at for " << read;
    QStringList lines;
    QStringList chords;
    for (const SongSection& section : sheet.sections) {
      for (const SongLine& line : section.lines) {
        lines << line.text();
        for (const SongSegment& segment : line.segments) {
          if (segment.chord) chords << segment.chord->render();
        }
      }
    }
    const QString lyric = lines.join(u'\n');
    EXPECT_EQ(lyric.size(), c.lyric.size());
    EXPECT_TRUE(lyric == c.lyric);
    EXPECT_EQ(chords, c.chords);
  }
}

TEST(ChordProParserTest, WrittenSheetsReadBackEqual) {
  const QString bodies[] = {
      u"{title: T}\n{subtitle: S}\n{key: Am}\n{capo: 2}\n{tempo: 90}\n{c: Intro}\n[Am] [G]\n{sov: 1}\n  [Am]la [G/B]la\n\nla\n{eov}\nfree [x2] text\n{soc}\n[C][G]\n{eoc}\n{c: Chorus x2}\n{c}\nafter"_s,
      u"{title}\nplain\n{sob}\n[H7]Da\n{eob}"_s,
  };
  for (const QString& body : bodies) {
    const SongSheet sheet = parseChordPro(body);
    EXPECT_EQ(parseChordPro(songSheetToChordPro(sheet)), sheet) << songSheetToChordPro(sheet).toStdString();
  }
}

}  // namespace
}  // namespace halvoren
