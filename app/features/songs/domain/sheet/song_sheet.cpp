#include "app/features/songs/domain/sheet/song_sheet.h"

#include <QtCore/QHashFunctions>

namespace halvoren {
namespace {

QString optionalText(const std::optional<QString>& text) { return text ? *text : QStringLiteral("null"); }

}  // namespace

QString sectionKindName(SectionKind kind) {
  switch (kind) {
    case SectionKind::verse:
      return QStringLiteral("verse");
    case SectionKind::chorus:
      return QStringLiteral("chorus");
    case SectionKind::bridge:
      return QStringLiteral("bridge");
    case SectionKind::comment:
      return QStringLiteral("comment");
    case SectionKind::intro:
      return QStringLiteral("intro");
    case SectionKind::interlude:
      return QStringLiteral("interlude");
    case SectionKind::other:
      return QStringLiteral("other");
  }
  return QStringLiteral("other");
}

QString toString(SectionKind kind) { return QStringLiteral("SectionKind.") + sectionKindName(kind); }

QString SongSegment::toString() const {
  return QStringLiteral("SongSegment(chord: ") + (chord ? chord->render() : QStringLiteral("null")) +
         QStringLiteral(", text: ") + (text.isEmpty() ? QStringLiteral("∅") : text) + u')';
}

size_t qHash(const SongSegment& segment, size_t seed) {
  return qHashMulti(seed, segment.chord ? qHash(*segment.chord) : size_t(0), segment.chord.has_value(),
                    segment.text);
}

QString SongLine::text() const {
  QString out;
  for (const SongSegment& s : segments) out += s.text;
  return out;
}

bool SongLine::hasChords() const {
  for (const SongSegment& s : segments) {
    if (s.chord) return true;
  }
  return false;
}

QString SongLine::toString() const {
  QStringList parts;
  for (const SongSegment& s : segments) parts << s.toString();
  return QStringLiteral("SongLine([") + parts.join(QStringLiteral(", ")) + QStringLiteral("])");
}

size_t qHash(const SongLine& line, size_t seed) {
  size_t h = seed;
  for (const SongSegment& s : line.segments) h = qHashMulti(h, qHash(s));
  return h;
}

QString SongSection::toString() const {
  return QStringLiteral("SongSection(") + halvoren::toString(kind) + QStringLiteral(", label: ") +
         optionalText(label) + QStringLiteral(", ") + QString::number(lines.size()) +
         QStringLiteral(" lines)");
}

size_t qHash(const SongSection& section, size_t seed) {
  size_t lines = 0;
  for (const SongLine& l : section.lines) lines = qHashMulti(lines, qHash(l));
  return qHashMulti(seed, int(section.kind), section.label.value_or(QString()), section.label.has_value(),
                    lines);
}

SongSheet SongSheet::copyWith(std::optional<QString> newKey, QList<SongSection> newSections) const {
  SongSheet out = *this;
  if (newKey) out.key = std::move(newKey);
  out.sections = std::move(newSections);
  return out;
}

QString SongSheet::toString() const {
  return QStringLiteral("SongSheet(title: ") + optionalText(title) + QStringLiteral(", key: ") +
         optionalText(key) + QStringLiteral(", ") + QString::number(sections.size()) +
         QStringLiteral(" sections)");
}

}  // namespace halvoren
