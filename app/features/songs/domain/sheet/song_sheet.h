// SongSheet: a chord sheet as parseChordPro reads it: the header values and the sections of lines, each line
// a list of segments that pair a chord with the lyric it sounds over.
//
//   SongSheet sheet = parseChordPro(body);
//   for (const SongSection& s : sheet.sections)
//     for (const SongLine& line : s.lines)
//       for (const SongSegment& seg : line.segments) draw(seg.chord, seg.text);
//
// Plain values compared field by field; transposition and edits make new sheets. Any thread.
#pragma once

#include "app/features/songs/domain/sheet/chord.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class SectionKind { verse, chorus, bridge, comment, intro, interlude, other };
// "SectionKind.verse".
QString toString(SectionKind kind);
// "verse".
QString sectionKindName(SectionKind kind);

struct SongSegment {
  std::optional<Chord> chord;  // sounds over the first character of `text`
  QString text;                // the lyric up to the next chord; may be empty

  SongSegment copyWith(std::optional<Chord> newChord) const { return SongSegment{std::move(newChord), text}; }
  // "SongSegment(chord: G, text: Sing a )"; an empty text prints "∅", an absent chord "null".
  QString toString() const;

  bool operator==(const SongSegment&) const = default;
};
size_t qHash(const SongSegment& segment, size_t seed = 0);

// A source line; a line without segments is a blank line.
struct SongLine {
  QList<SongSegment> segments;

  bool isBlank() const { return segments.isEmpty(); }
  // The lyric of the line, chords left out.
  QString text() const;
  bool hasChords() const;
  QString toString() const;

  bool operator==(const SongLine&) const = default;
};
size_t qHash(const SongLine& line, size_t seed = 0);

struct SongSection {
  SectionKind kind = SectionKind::other;
  std::optional<QString> label;  // never empty: an empty label is absent
  QList<SongLine> lines;         // never ends with a blank line

  // "SongSection(SectionKind.chorus, label: Chorus, 3 lines)".
  QString toString() const;

  bool operator==(const SongSection&) const = default;
};
size_t qHash(const SongSection& section, size_t seed = 0);

struct SongSheet {
  std::optional<QString> title;
  std::optional<QString> subtitle;  // shown as the author line
  std::optional<QString> key;       // as written ("Em", "F#")
  std::optional<QString> capo;
  std::optional<QString> tempo;
  QList<SongSection> sections;

  // The same header values with `newSections` and, when given, `newKey`.
  SongSheet copyWith(std::optional<QString> newKey, QList<SongSection> newSections) const;
  // "SongSheet(title: …, key: …, 2 sections)".
  QString toString() const;

  bool operator==(const SongSheet&) const = default;
};

}  // namespace halvoren
