// Chord: one chord symbol read from the brackets of a chord sheet ("Am7", "F#m7b5", "G/B"), and the pitch
// rules that transposition works with.
//
//   std::optional<Chord> c = parseChord(u"Bbmaj7/F"_s);     // root "Bb", suffix "maj7", bass "F"
//   Chord up = c->transpose(2, u"C"_s);                      // "Cmaj7/G"
//   c->render();                                             // "Bbmaj7/F"
//
// The grammar accepts any run of non-blank characters as the suffix, so the word "Chorus" in brackets is the
// chord C with suffix "horus": sheets written that way transpose the word too. A plain value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct Chord {
  QString root;                 // a note letter C D E F G A B H, optionally followed by "#" or "b"
  QString suffix;               // as written, never with white space
  std::optional<QString> bass;  // the note after the slash

  QString render() const;
  // The same chord moved by `semitones`, spelt with sharps or flats as the key whose root is `keyRoot` prefers.
  Chord transpose(int semitones, const QString& keyRoot) const;
  // "Chord(G/B)".
  QString toString() const;

  bool operator==(const Chord&) const = default;
};
size_t qHash(const Chord& chord, size_t seed = 0);

// The chord written by `text` (trimmed first), or nothing when the text is no chord.
std::optional<Chord> parseChord(const QString& text);

// The pitch class 0-11 of a note name ("C", "F#", "Bb", "H"), or nothing.
std::optional<int> noteToPitchClass(const QString& note);

// Whether a key with this exact root text is spelt with sharps (true) or flats (false).
bool keyPrefersSharp(const QString& keyRoot);

// The name of pitch class `pitchClass` (any integer, taken mod 12) with sharps or with flats.
QString noteName(int pitchClass, bool sharps);

// x mod 12 in 0..11, also for negative x.
inline int pitchMod12(int x) { return ((x % 12) + 12) % 12; }

}  // namespace halvoren
