#include "app/features/songs/presentation/sheet_view/song_sheet_layout.h"

#include "app/features/songs/domain/sheet/song_text_chars.h"

#include <algorithm>
#include <limits>

namespace halvoren {
namespace {

using namespace SongSheetMetrics;

bool hasVisibleText(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return !isSongWhiteSpace(c.unicode()); });
}

// A plain lyric line broken at blanks into rows that fit `width`, as any paragraph wraps; a piece wider than
// the width keeps a row of its own.
QStringList wrapPlainText(const QString& text, double width, const TextMeasure& measure) {
  QStringList rows;
  QString row;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    qsizetype j = i;
    while (j < n && isSongWhiteSpace(text.at(j).unicode())) ++j;
    while (j < n && !isSongWhiteSpace(text.at(j).unicode())) ++j;
    const QString piece = text.mid(i, j - i);
    const QString candidate = row + piece;
    if (!row.isEmpty() && measure(trimSongTextEnd(candidate)) > width) {
      rows << trimSongTextEnd(row);
      row = trimSongText(piece);
    } else {
      row = candidate;
    }
    i = j;
  }
  if (hasVisibleText(row)) rows << trimSongTextEnd(row);
  return rows;
}

class PageBuilder {
 public:
  explicit PageBuilder(const SongSheetLayoutInput& in)
      : in_(in), lineWidth_(std::max(0.0, in.width - 2 * kSidePadding)) {
    page_.width = in.width;
  }

  SongSheetLayout build() {
    for (const SongSection& section : in_.sheet.sections) addSection(section);
    page_.height = y_;
    return std::move(page_);
  }

 private:
  void add(SongSheetItem::Kind kind, const QString& text, double x, double y, double lineTop,
           double lineHeight) {
    page_.items.append(SongSheetItem{kind, text, QPointF(x, y), lineTop});
    page_.tallestLine = std::max(page_.tallestLine, lineHeight);
  }

  void addSection(const SongSection& section) {
    const QString label = effectiveSectionLabel(section, in_.kindLabel);
    if (!label.isEmpty()) {
      y_ += kLabelSpaceAbove;
      add(SongSheetItem::Kind::label, label.toUpper(), kSidePadding, y_, y_, in_.labelRowHeight);
      y_ += in_.labelRowHeight + kLabelSpaceBelow;
    }
    for (const SongLine& line : section.lines) addLine(line);
    y_ += kSectionSpaceAfter;
  }

  void addLine(const SongLine& line) {
    if (line.isBlank()) {
      y_ += kBlankLine;
    } else if (in_.prefs.showChords() && line.hasChords()) {
      addChordLine(line);
    } else {
      addPlainLine(line.text());
    }
  }

  void addChordLine(const SongLine& line) {
    const QList<LyricToken> tokens = tokenizeLyricLine(line);
    const QList<double> advances = lyricTokenAdvances(tokens, in_.measureChord, in_.measureLyric,
                                                      in_.chordGap, in_.maxPush, in_.minChordGap);
    const QList<WrapWord> words = groupWords(tokens, advances);
    const QList<LyricRow> rows =
        in_.prefs.wrapLines() ? layoutLyricRows(words, lineWidth_) : QList<LyricRow>{LyricRow{words, false}};
    y_ += kLineSpace;
    for (const LyricRow& row : rows) {
      const LyricRowPlacement placed = placeLyricRow(row, in_.measureChord, in_.minChordGap);
      const double left =
          row.shortTail ? kSidePadding + std::max(0.0, lineWidth_ - placed.width) : kSidePadding;
      const double rowHeight = in_.chordRowHeight + in_.lyricRowHeight;
      for (const PlacedLyricText& piece : placed.pieces) {
        if (piece.chord) {
          add(SongSheetItem::Kind::chord, piece.text, left + piece.x, y_, y_, rowHeight);
        } else {
          add(SongSheetItem::Kind::lyric, piece.text, left + piece.x, y_ + in_.chordRowHeight, y_, rowHeight);
        }
      }
      page_.width = std::max(page_.width, left + placed.width + kSidePadding);
      y_ += in_.chordRowHeight + in_.lyricRowHeight;
    }
    y_ += kLineSpace;
  }

  void addPlainLine(const QString& text) {
    if (!hasVisibleText(text)) {
      y_ += kBlankLine;
      return;
    }
    y_ += kLineSpace;
    for (const QString& row : wrapPlainText(text, lineWidth_, in_.measureLyric)) {
      add(SongSheetItem::Kind::lyric, row, kSidePadding, y_, y_, in_.lyricRowHeight);
      y_ += in_.lyricRowHeight;
    }
    y_ += kLineSpace;
  }

  const SongSheetLayoutInput& in_;
  const double lineWidth_;
  SongSheetLayout page_;
  double y_ = 0;
};

}  // namespace

QString effectiveSectionLabel(const SongSection& section,
                              const std::function<QString(SectionKind)>& kindLabel) {
  if (section.label && hasVisibleText(*section.label)) return *section.label;
  return kindLabel ? kindLabel(section.kind) : QString();
}

SongSheetLayout layoutSongSheet(const SongSheetLayoutInput& input) { return PageBuilder(input).build(); }

}  // namespace halvoren
