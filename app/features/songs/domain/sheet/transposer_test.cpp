// Pitch classes, the spelling of a transposed chord by its key, moving whole sheets by semitones or to a key,
// and the key arithmetic a song set's key sheet uses.
#include "app/features/songs/domain/sheet/transposer.h"
#include "app/features/songs/domain/sheet/chordpro_parser.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QStringList chordsOf(const SongSheet& sheet) {
  QStringList out;
  for (const SongSection& section : sheet.sections)
    for (const SongLine& line : section.lines)
      for (const SongSegment& s : line.segments)
        if (s.chord) out << s.chord->render();
  return out;
}

TEST(TransposerTest, PitchClassesOfNoteNames) {
  const struct {
    QString note;
    std::optional<int> pitch;
  } cases[] = {
      {u"C"_s, 0},
      {u"Bb"_s, 10},
      {u"H"_s, 11},
      {u"Cb"_s, 11},
      {u"B#"_s, 0},
      {u"c"_s, 0},
      {u"F#"_s, 6},
      {u""_s, std::nullopt},
      {u"X"_s, std::nullopt},
      {u"C##"_s, std::nullopt},
      {u"Cm"_s, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(noteToPitchClass(c.note), c.pitch) << c.note.toStdString();
}

TEST(TransposerTest, OneChordIsSpeltByTheKeyRoot) {
  const struct {
    QString chord;
    int semitones;
    QString keyRoot;
    QString expected;
  } cases[] = {
      {u"H7"_s, 0, u"C"_s, u"B7"_s},          {u"Bb"_s, 2, u"C"_s, u"C"_s},
      {u"F#m7/C#"_s, 1, u"G"_s, u"Gm7/D"_s},  {u"F#m7/C#"_s, 1, u"Ab"_s, u"Gm7/D"_s},
      {u"F#m7/C#"_s, 3, u"Bb"_s, u"Am7/E"_s}, {u"C"_s, 1, u"F"_s, u"Db"_s},
      {u"C"_s, 1, u"D"_s, u"C#"_s},           {u"C"_s, -1, u"H"_s, u"B"_s},
      {u"C"_s, 13, u"Cb"_s, u"Db"_s},         {u"A"_s, -25, u"E#"_s, u"G#"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseChord(c.chord)->transpose(c.semitones, c.keyRoot).render(), c.expected)
        << c.chord.toStdString() << " " << c.semitones << " in " << c.keyRoot.toStdString();
  }
}

TEST(TransposerTest, ASheetMovesToItsTargetKeyAndIsSpeltByIt) {
  const struct {
    const char* name;
    QString body;
    int semitones;
    std::optional<QString> key;
    QStringList chords;
  } cases[] = {
      {"Am up one: flats", u"{key: Am}\n[Am]a [C#]b [G#7]c"_s, 1, u"Bbm"_s, {u"Bbm"_s, u"D"_s, u"A7"_s}},
      {"Am up two: sharps", u"{key: Am}\n[Am]a [C]b [Bb]c"_s, 2, u"Bm"_s, {u"Bm"_s, u"D"_s, u"C"_s}},
      {"D# by none is Eb", u"{key: D#}\n[D#]a [A#m]b"_s, 0, u"Eb"_s, {u"Eb"_s, u"Bbm"_s}},
      {"no key: sharps, key stays absent", u"[C]a [Eb]b"_s, 3, std::nullopt, {u"D#"_s, u"F#"_s}},
      {"key Es: root E, the rest kept", u"{key: Es}\n[E]a"_s, 2, u"F#s"_s, {u"F#"_s}},
      {"unreadable key kept, spelt as C", u"{key: none}\n[C]a"_s, 1, u"none"_s, {u"C#"_s}},
      {"key roots are never A#", u"{key: A}\n[A]a"_s, 1, u"Bb"_s, {u"Bb"_s}},
      {"down two from G: flats", u"{key: G}\n[G]a [B]b"_s, -2, u"F"_s, {u"F"_s, u"A"_s}},
      {"down by a negative number", u"{key: C}\n[C]a [G/B]b"_s, -14, u"Bb"_s, {u"Bb"_s, u"F/A"_s}},
  };
  for (const auto& c : cases) {
    const SongSheet sheet = parseChordPro(c.body);
    const SongSheet moved = transpose(sheet, c.semitones);
    EXPECT_EQ(moved.key, c.key) << c.name;
    EXPECT_EQ(chordsOf(moved), c.chords) << c.name;
    EXPECT_EQ(moved.sections.at(0).lines.at(0).text(), sheet.sections.at(0).lines.at(0).text()) << c.name;
  }
}

TEST(TransposerTest, ToAKeyMovesByTheDistanceAndKeepsTheKeyText) {
  const SongSheet inG =
      parseChordPro(u"{title: T}\n{capo: 1}\n{key: G}\n{soc: Chorus}\n[G]a [D/F#]b\n{eoc}"_s);
  const SongSheet toEb = transposeToKey(inG, u"Eb"_s);
  EXPECT_EQ(toEb.key, u"Eb"_s);
  EXPECT_EQ(chordsOf(toEb), (QStringList{u"Eb"_s, u"Bb/D"_s}));
  EXPECT_EQ(toEb.title, u"T"_s);
  EXPECT_EQ(toEb.capo, u"1"_s);
  EXPECT_EQ(toEb.sections.at(0).label, u"Chorus"_s);
  const SongSheet toDSharp = transposeToKey(inG, u"D#"_s);
  EXPECT_EQ(toDSharp.key, u"D#"_s);
  EXPECT_EQ(chordsOf(toDSharp), (QStringList{u"D#"_s, u"A#/D"_s}));
  EXPECT_EQ(transposeToKey(inG, u" Db"_s).key, u" Db"_s);  // given exactly, not trimmed

  EXPECT_EQ(transposeToKey(inG, u""_s), inG);
  const SongSheet keyless = parseChordPro(u"[G]a"_s);
  EXPECT_EQ(transposeToKey(keyless, u"A"_s), keyless);
}

TEST(TransposerTest, KeyDistanceAndShift) {
  const struct {
    std::optional<QString> from;
    std::optional<QString> to;
    std::optional<int> distance;
  } distances[] = {
      {u"C"_s, u"G"_s, -5},
      {u"C"_s, u"F#"_s, 6},
      {u"G"_s, u"C"_s, 5},
      {u"Am"_s, u"A"_s, 0},
      {u"C"_s, u"Db"_s, 1},
      {u"D"_s, u"C"_s, -2},
      {std::nullopt, u"C"_s, std::nullopt},
      {u"C"_s, u"x"_s, std::nullopt},
      {u""_s, u"C"_s, std::nullopt},
  };
  for (const auto& c : distances) {
    EXPECT_EQ(keyDistanceSemitones(c.from, c.to), c.distance)
        << c.from.value_or(u"-"_s).toStdString() << "->" << c.to.value_or(u"-"_s).toStdString();
  }
  const struct {
    std::optional<QString> key;
    int semitones;
    std::optional<QString> shifted;
  } shifts[] = {
      {u"Am"_s, 1, u"Bbm"_s},          {u"F#"_s, -1, u"F"_s},     {u"C"_s, 3, u"Eb"_s},
      {u"Em"_s, 4, u"Abm"_s},          {u" Dm7 "_s, 2, u"Em7"_s}, {u"am"_s, 1, std::nullopt},
      {std::nullopt, 1, std::nullopt},
  };
  for (const auto& c : shifts)
    EXPECT_EQ(shiftKey(c.key, c.semitones), c.shifted) << c.key.value_or(u"-"_s).toStdString();
}

}  // namespace
}  // namespace halvoren
