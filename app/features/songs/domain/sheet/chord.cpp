#include "app/features/songs/domain/sheet/chord.h"

#include "app/features/songs/domain/sheet/song_text_chars.h"

#include <QtCore/QHashFunctions>

#include <array>

namespace halvoren {
namespace {

std::optional<int> letterPitchClass(QChar letter) {
  switch (letter.unicode()) {
    case u'C':
      return 0;
    case u'D':
      return 2;
    case u'E':
      return 4;
    case u'F':
      return 5;
    case u'G':
      return 7;
    case u'A':
      return 9;
    case u'B':
    case u'H':
      return 11;
    default:
      return std::nullopt;
  }
}

bool isNoteLetter(QChar c) { return letterPitchClass(c).has_value(); }

bool isAccidental(QChar c) { return c == u'#' || c == u'b'; }

// Exactly an upper-case note letter with an optional accidental, nothing around it.
bool isBassNote(const QString& text) {
  if (text.isEmpty() || text.size() > 2 || !isNoteLetter(text.at(0))) return false;
  return text.size() == 1 || isAccidental(text.at(1));
}

constexpr std::array<const char16_t*, 12> kSharps = {u"C",  u"C#", u"D",  u"D#", u"E",  u"F",
                                                     u"F#", u"G",  u"G#", u"A",  u"A#", u"B"};
constexpr std::array<const char16_t*, 12> kFlats = {u"C",  u"Db", u"D",  u"Eb", u"E",  u"F",
                                                    u"Gb", u"G",  u"Ab", u"A",  u"Bb", u"B"};

}  // namespace

QString Chord::render() const {
  QString out = root + suffix;
  if (bass) out += u'/' + *bass;
  return out;
}

QString Chord::toString() const { return QStringLiteral("Chord(") + render() + u')'; }

Chord Chord::transpose(int semitones, const QString& keyRoot) const {
  const bool sharps = keyPrefersSharp(keyRoot);
  const int s = pitchMod12(semitones);
  Chord out;
  out.root = noteName(s + noteToPitchClass(root).value_or(0), sharps);
  out.suffix = suffix;
  if (bass) out.bass = noteName(s + noteToPitchClass(*bass).value_or(0), sharps);
  return out;
}

size_t qHash(const Chord& chord, size_t seed) {
  return qHashMulti(seed, chord.root, chord.suffix, chord.bass.value_or(QString()), chord.bass.has_value());
}

std::optional<Chord> parseChord(const QString& raw) {
  const QString text = trimSongText(raw);
  if (text.isEmpty()) return std::nullopt;
  // The letter must be written in upper case already: "am" is a word, not a chord.
  if (!isNoteLetter(text.at(0))) return std::nullopt;
  const qsizetype rootLength = text.size() >= 2 && isAccidental(text.at(1)) ? 2 : 1;
  Chord chord;
  chord.root = text.left(rootLength);
  const QString rest = text.mid(rootLength);
  const qsizetype slash = rest.indexOf(u'/');
  if (slash < 0) {
    chord.suffix = rest;
  } else {
    chord.suffix = rest.left(slash);
    const QString bass = rest.mid(slash + 1);
    if (!isBassNote(bass)) return std::nullopt;
    chord.bass = bass;
  }
  for (QChar c : chord.suffix) {
    if (isSongWhiteSpace(c.unicode())) return std::nullopt;
  }
  return chord;
}

std::optional<int> noteToPitchClass(const QString& note) {
  if (note.isEmpty()) return std::nullopt;
  const std::optional<int> base = letterPitchClass(note.at(0).toUpper());
  if (!base) return std::nullopt;
  const QStringView rest = QStringView(note).mid(1);
  if (rest.isEmpty()) return *base;
  if (rest == u"#") return pitchMod12(*base + 1);
  if (rest == u"b") return pitchMod12(*base + 11);
  return std::nullopt;
}

bool keyPrefersSharp(const QString& keyRoot) {
  static const QStringList flats = {QStringLiteral("F"),  QStringLiteral("Bb"), QStringLiteral("Eb"),
                                    QStringLiteral("Ab"), QStringLiteral("Db"), QStringLiteral("Gb"),
                                    QStringLiteral("Cb")};
  return !flats.contains(keyRoot);
}

QString noteName(int pitchClass, bool sharps) {
  const int i = pitchMod12(pitchClass);
  return QString::fromUtf16(sharps ? kSharps[i] : kFlats[i]);
}

}  // namespace halvoren
