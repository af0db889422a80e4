#include "app/features/songs/presentation/sheet_view/lyric_wrap.h"

#include "app/features/songs/domain/sheet/song_text_chars.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace halvoren {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool isWhite(QChar c) { return isSongWhiteSpace(c.unicode()); }

// The pieces "optional blanks, a run of non-blanks, optional blanks" that together make up `text`; none when
// the text is empty or blank.
QStringList wordPieces(const QString& text) {
  QStringList pieces;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    qsizetype j = i;
    while (j < n && isWhite(text.at(j))) ++j;
    if (j == n) break;  // only blanks left: they already ended the previous piece
    while (j < n && !isWhite(text.at(j))) ++j;
    while (j < n && isWhite(text.at(j))) ++j;
    pieces << text.mid(i, j - i);
    i = j;
  }
  return pieces;
}

bool hasCase(QChar c) { return c.toLower() != c.toUpper(); }

bool endsPhrase(QChar c) {
  static const QString marks = QStringLiteral(",.!?…;:—");
  return marks.contains(c);
}

bool startsPhrase(const QString& piece, std::optional<QChar> lastChar) {
  for (QChar c : piece) {
    if (!hasCase(c)) continue;
    if (c == c.toUpper()) return true;
    break;
  }
  return lastChar && endsPhrase(*lastChar);
}

}  // namespace

QString LyricToken::toString() const {
  const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
  return QStringLiteral("LyricToken(chord: ") + (chord ? *chord : QStringLiteral("null")) +
         QStringLiteral(", text: \"") + text + QStringLiteral("\", word: ") + flag(word) +
         QStringLiteral(", phrase: ") + flag(phrase) + u')';
}

double LyricRow::width() const {
  double w = 0;
  for (const WrapWord& word : words) w += word.width;
  return w;
}

QList<LyricToken> tokenizeLyricLine(const SongLine& line) {
  QList<LyricToken> tokens;
  std::optional<QChar> lastChar;
  bool endedWithSpace = true;
  for (const SongSegment& segment : line.segments) {
    const std::optional<QString> chord =
        segment.chord ? std::optional<QString>(segment.chord->render()) : std::nullopt;
    const QStringList pieces = wordPieces(segment.text);
    if (pieces.isEmpty()) {
      tokens.append(LyricToken{chord, segment.text, true, true});
      endedWithSpace = true;
      continue;
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      const QString& piece = pieces.at(i);
      const bool word = i > 0 || endedWithSpace || isWhite(piece.front());
      const bool phrase = word && startsPhrase(piece, lastChar);
      tokens.append(LyricToken{i == 0 ? chord : std::nullopt, piece, word, phrase});
      const QString trimmed = trimSongTextEnd(piece);
      lastChar = trimmed.back();
      endedWithSpace = trimmed.size() < piece.size();
    }
  }
  return tokens;
}

double lyricTokenAdvance(const LyricToken& token, const TextMeasure& measureChord,
                         const TextMeasure& measureLyric, bool nextHasChord, bool nextStartsWord, double gap,
                         double maxPush, double minGap) {
  const double lyricWidth = measureLyric(token.text.isEmpty() ? QStringLiteral(" ") : token.text);
  if (!token.chord || token.chord->isEmpty() || !nextHasChord) return lyricWidth;
  const double chordWidth = measureChord(*token.chord);
  double want = chordWidth + gap;
  if (!nextStartsWord) {
    const double cap = lyricWidth + maxPush;
    if (want > cap) want = std::min(chordWidth + minGap, cap);
  }
  return want > lyricWidth ? want : lyricWidth;
}

QList<double> lyricTokenAdvances(const QList<LyricToken>& tokens, const TextMeasure& measureChord,
                                 const TextMeasure& measureLyric, double gap, double maxPush, double minGap) {
  QList<double> chordWidths;
  chordWidths.reserve(tokens.size());
  for (const LyricToken& t : tokens) {
    chordWidths.append(t.chord && !t.chord->isEmpty() ? measureChord(*t.chord) : 0.0);
  }
  QList<double> advances;
  advances.reserve(tokens.size());
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const bool hasNext = i + 1 < tokens.size();
    const bool nextHasChord = hasNext && chordWidths.at(i + 1) > 0;
    const bool nextStartsWord = !hasNext || tokens.at(i + 1).word;
    advances.append(lyricTokenAdvance(tokens.at(i), measureChord, measureLyric, nextHasChord, nextStartsWord,
                                      gap, maxPush, minGap));
  }
  return advances;
}

QList<WrapWord> groupWords(const QList<LyricToken>& tokens, const QList<double>& advances) {
  QList<WrapWord> words;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const LyricToken& token = tokens.at(i);
    if (words.isEmpty() || token.word) words.append(WrapWord{{}, {}, 0.0, token.phrase});
    WrapWord& word = words.last();
    word.tokens.append(token);
    const double advance = i < advances.size() ? advances.at(i) : 0.0;
    word.advances.append(advance);
    word.width += advance;
  }
  return words;
}

QList<LyricRow> layoutLyricRows(const QList<WrapWord>& words, double maxWidth) {
  const qsizetype n = words.size();
  if (n == 0) return {LyricRow{}};
  std::vector<double> prefix(size_t(n) + 1, 0.0);
  for (qsizetype k = 0; k < n; ++k) prefix[size_t(k) + 1] = prefix[size_t(k)] + words.at(k).width;
  const auto span = [&](qsizetype j, qsizetype l) { return prefix[size_t(l) + 1] - prefix[size_t(j)]; };

  int g = 0;
  for (qsizetype s = 0; s < n;) {
    qsizetype e = s;
    while (e + 1 < n && span(s, e + 1) <= maxWidth) ++e;
    ++g;
    s = e + 1;
  }

  const double target = prefix[size_t(n)] / g;
  const double penalty = (0.3 * maxWidth) * (0.3 * maxWidth);
  const size_t columns = size_t(g) + 1;
  std::vector<double> cost((size_t(n) + 1) * columns, kInfinity);
  std::vector<qsizetype> end((size_t(n) + 1) * columns, -1);
  const auto at = [&](qsizetype j, int k) { return size_t(j) * columns + size_t(k); };
  cost[at(n, 0)] = 0;
  for (qsizetype j = n - 1; j >= 0; --j) {
    for (int k = 1; k <= g; ++k) {
      for (qsizetype l = j; l < n; ++l) {
        if (l > j && span(j, l) > maxWidth) break;
        const double rest = cost[at(l + 1, k - 1)];
        if (rest == kInfinity) continue;
        const double deviation = span(j, l) - target;
        double c = deviation * deviation + rest;
        if (l + 1 < n && !words.at(l + 1).phrase) c += penalty;
        if (c < cost[at(j, k)]) {
          cost[at(j, k)] = c;
          end[at(j, k)] = l;
        }
      }
    }
  }

  QList<LyricRow> rows;
  qsizetype j = 0;
  for (int k = g; k > 0 && j < n; --k) {
    qsizetype l = end[at(j, k)];
    if (l < 0) l = n - 1;  // not reached: g rows always fit
    rows.append(LyricRow{words.mid(j, l - j + 1), false});
    j = l + 1;
  }
  if (rows.size() >= 2) {
    double widest = 0;
    for (qsizetype r = 0; r + 1 < rows.size(); ++r) widest = std::max(widest, rows.at(r).width());
    rows.last().shortTail = rows.last().width() < 0.5 * widest;
  }
  return rows;
}

LyricRowPlacement placeLyricRow(const LyricRow& row, const TextMeasure& measureChord, double minGap) {
  LyricRowPlacement placement;
  double x = 0;
  double prevChordEnd = -kInfinity;
  for (const WrapWord& word : row.words) {
    for (qsizetype i = 0; i < word.tokens.size(); ++i) {
      const LyricToken& token = word.tokens.at(i);
      placement.pieces.append(
          PlacedLyricText{token.text.isEmpty() ? QStringLiteral(" ") : token.text, x, false});
      if (token.chord && !token.chord->isEmpty()) {
        const double chordWidth = measureChord(*token.chord);
        const double chordX = std::max(x, prevChordEnd + minGap);
        placement.pieces.append(PlacedLyricText{*token.chord, chordX, true});
        prevChordEnd = chordX + chordWidth;
        placement.width = std::max(placement.width, prevChordEnd);
      }
      x += i < word.advances.size() ? word.advances.at(i) : 0.0;
      placement.width = std::max(placement.width, x);
    }
  }
  return placement;
}

}  // namespace halvoren
