#include "app/features/songs/domain/sheet/transposer.h"

#include "app/features/songs/domain/sheet/song_text_chars.h"

namespace halvoren {
namespace {

std::optional<QString> keyRoot(const std::optional<QString>& key) {
  if (!key) return std::nullopt;
  const std::optional<Chord> chord = parseChord(trimSongText(*key));
  if (!chord) return std::nullopt;
  return chord->root;
}

// Key roots are named as musicians write keys: never D#, G# or A#.
QString transposedKeyRoot(const QString& root, int semitones) {
  const int i = pitchMod12(semitones + noteToPitchClass(root).value_or(0));
  const QString sharp = noteName(i, true);
  if (sharp == u"D#" || sharp == u"G#" || sharp == u"A#") return noteName(i, false);
  return sharp;
}

QString rebuildKey(const QString& key, const QString& oldRoot, const QString& newRoot) {
  const QString trimmed = trimSongText(key);
  if (trimmed.startsWith(oldRoot)) return newRoot + trimmed.mid(oldRoot.size());
  return newRoot;
}

QList<SongSection> transposeSections(const QList<SongSection>& sections, int semitones,
                                     const QString& targetRoot) {
  QList<SongSection> out;
  out.reserve(sections.size());
  for (const SongSection& section : sections) {
    SongSection moved{section.kind, section.label, {}};
    moved.lines.reserve(section.lines.size());
    for (const SongLine& line : section.lines) {
      SongLine movedLine;
      movedLine.segments.reserve(line.segments.size());
      for (const SongSegment& segment : line.segments) {
        movedLine.segments.append(
            segment.chord ? segment.copyWith(segment.chord->transpose(semitones, targetRoot)) : segment);
      }
      moved.lines.append(std::move(movedLine));
    }
    out.append(std::move(moved));
  }
  return out;
}

}  // namespace

SongSheet transpose(const SongSheet& sheet, int semitones) {
  const std::optional<QString> root = keyRoot(sheet.key);
  const QString target = root ? transposedKeyRoot(*root, semitones) : QStringLiteral("C");
  std::optional<QString> newKey;
  if (sheet.key && root) newKey = rebuildKey(*sheet.key, *root, target);
  return sheet.copyWith(newKey, transposeSections(sheet.sections, semitones, target));
}

SongSheet transposeToKey(const SongSheet& sheet, const QString& targetKey) {
  const std::optional<QString> from = keyRoot(sheet.key);
  const std::optional<QString> to = keyRoot(targetKey);
  if (!from || !to) return sheet;
  const int s = pitchMod12(*noteToPitchClass(*to) - *noteToPitchClass(*from));
  return sheet.copyWith(targetKey, transposeSections(sheet.sections, s, *to));
}

SongSheet withFallbackKey(const SongSheet& sheet, const std::optional<QString>& key) {
  if (keyRoot(sheet.key) || !keyRoot(key)) return sheet;
  return sheet.copyWith(trimSongText(*key), sheet.sections);
}

std::optional<int> keyDistanceSemitones(const std::optional<QString>& fromKey,
                                        const std::optional<QString>& toKey) {
  const std::optional<QString> a = keyRoot(fromKey);
  const std::optional<QString> b = keyRoot(toKey);
  if (!a || !b) return std::nullopt;
  const int d = pitchMod12(*noteToPitchClass(*b) - *noteToPitchClass(*a));
  return d <= 6 ? d : d - 12;
}

std::optional<QString> shiftKey(const std::optional<QString>& key, int semitones) {
  const std::optional<QString> root = keyRoot(key);
  if (!root) return std::nullopt;
  return rebuildKey(*key, *root, transposedKeyRoot(*root, semitones));
}

}  // namespace halvoren
