// Chord-over-lyric line layout, the pure steps: cut a line into lyric tokens, give each token its advance so
// chords never collide, group tokens into unbreakable words, break words into balanced rows, and place the
// lyric pieces and chords of one row.
//
//   QList<LyricToken> tokens = tokenizeLyricLine(line);
//   QList<double> adv = ...lyricTokenAdvance(tokens[i], measureChord, measureLyric, …) per token…;
//   QList<LyricRow> rows = layoutLyricRows(groupWords(tokens, adv), width);
//   LyricRowPlacement p = placeLyricRow(rows[0], measureChord, minGap);
//
// Widths come from the measure callbacks (single-line width of a text in the chord or lyric style), so the
// rules run without fonts in tests. Lengths are logical pixels, never rounded. Pure; any thread.
#pragma once

#include "app/features/songs/domain/sheet/song_sheet.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

using TextMeasure = std::function<double(const QString&)>;

struct LyricToken {
  std::optional<QString> chord;  // rendered; only the first token cut from a segment carries it
  QString text;                  // may be empty or blank
  bool word = true;              // begins a new word
  bool phrase = true;            // begins a new phrase (a preferred row break)

  // LyricToken(chord: G, text: "Sing ", word: true, phrase: true)
  QString toString() const;
  bool operator==(const LyricToken&) const = default;
};

struct WrapWord {
  QList<LyricToken> tokens;
  QList<double> advances;
  double width = 0;
  bool phrase = true;

  bool operator==(const WrapWord&) const = default;
};

struct LyricRow {
  QList<WrapWord> words;
  bool shortTail = false;  // the narrow last row of a wrapped line, drawn at the right end

  double width() const;
  bool operator==(const LyricRow&) const = default;
};

QList<LyricToken> tokenizeLyricLine(const SongLine& line);

// The horizontal distance from the token's left edge to the next token's: its lyric width, widened so that its
// chord and the next token's chord stand `gap` apart, the widening inside one word limited to `maxPush`.
double lyricTokenAdvance(const LyricToken& token, const TextMeasure& measureChord,
                         const TextMeasure& measureLyric, bool nextHasChord, bool nextStartsWord, double gap,
                         double maxPush, double minGap);

// The advances of every token of a line, with the next token's chord and word flag looked up.
QList<double> lyricTokenAdvances(const QList<LyricToken>& tokens, const TextMeasure& measureChord,
                                 const TextMeasure& measureLyric, double gap, double maxPush, double minGap);

QList<WrapWord> groupWords(const QList<LyricToken>& tokens, const QList<double>& advances);

// The fewest rows that fit `maxWidth` (a word wider than it has a row of its own), made as even as possible
// and preferring breaks before phrase starts. Pass infinity for no limit.
QList<LyricRow> layoutLyricRows(const QList<WrapWord>& words, double maxWidth);

struct PlacedLyricText {
  QString text;
  double x = 0;
  bool chord = false;  // in the chord row (top) rather than the lyric row

  bool operator==(const PlacedLyricText&) const = default;
};

struct LyricRowPlacement {
  QList<PlacedLyricText> pieces;
  double width = 0;

  bool operator==(const LyricRowPlacement&) const = default;
};

// Lyric pieces at their advances; each chord over its piece, moved right to start `minGap` after the previous
// chord's end when they would touch. An empty lyric piece is placed as one blank.
LyricRowPlacement placeLyricRow(const LyricRow& row, const TextMeasure& measureChord, double minGap);

}  // namespace halvoren
