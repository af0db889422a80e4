// SongPrefs: how this device shows a chord sheet — chords shown, long lines wrapped, the lyric and chord text
// scales and colours — and its stored form under the "songs.view." keys of the key-value table.
//
//   SongPrefs prefs = songPrefsFromKvMap(co_await kv->getMany(songPrefsKvKeys()));
//   SongPrefs bigger = prefs.withLyricFontScale(1.15);
//   co_await kv->applyMany(songPrefsKvWrites(bigger));   // "1.15"; keys of default values deleted
//
// The scales are always within [kMinFontScale, kMaxFontScale]: every constructor and `with…` clamps. A value
// type; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The order is the palette strip's.
enum class SongTextColor { defaultColor, muted, indigo, blue, green, orange, red, purple };

// Every value in palette order.
const QList<SongTextColor>& allSongTextColors();
// The stored form: stable ASCII, one per value.
QString songTextColorId(SongTextColor color);
// The first value whose id equals the text; defaultColor when absent or unknown.
SongTextColor songTextColorFromId(const std::optional<QString>& id);
// The value's name ("defaultColor", "muted", …), the key of its localized display name.
QString songTextColorName(SongTextColor color);
// "SongTextColor.indigo".
QString toString(SongTextColor color);

class SongPrefs {
 public:
  static constexpr double kMinFontScale = 0.85;
  static constexpr double kMaxFontScale = 2.5;

  SongPrefs() = default;
  SongPrefs(bool showChords, bool wrapLines, double lyricFontScale, double chordFontScale,
            SongTextColor lyricColor, SongTextColor chordColor);

  // The all-defaults value.
  static const SongPrefs& defaults();

  bool showChords() const { return showChords_; }
  bool wrapLines() const { return wrapLines_; }
  double lyricFontScale() const { return lyricFontScale_; }
  double chordFontScale() const { return chordFontScale_; }
  SongTextColor lyricColor() const { return lyricColor_; }
  SongTextColor chordColor() const { return chordColor_; }

  // copyWith, one field at a time; the result is clamped like any other value.
  SongPrefs withShowChords(bool value) const;
  SongPrefs withWrapLines(bool value) const;
  SongPrefs withLyricFontScale(double value) const;
  SongPrefs withChordFontScale(double value) const;
  SongPrefs withLyricColor(SongTextColor value) const;
  SongPrefs withChordColor(SongTextColor value) const;

  bool operator==(const SongPrefs&) const = default;

 private:
  bool showChords_ = true;
  bool wrapLines_ = true;
  double lyricFontScale_ = 1.0;
  double chordFontScale_ = 1.0;
  SongTextColor lyricColor_ = SongTextColor::defaultColor;
  SongTextColor chordColor_ = SongTextColor::defaultColor;
};
size_t qHash(const SongPrefs& prefs, size_t seed = 0);

// "SongPrefs(showChords: true, wrapLines: true, lyricFontScale: 1.0, chordFontScale: 1.0, lyricColor: default,
// chordColor: indigo)", the colours by id.
QString toString(const SongPrefs& prefs);

// The six keys, in this order.
inline const QString kSongPrefsShowChordsKey = QStringLiteral("songs.view.show_chords");
inline const QString kSongPrefsWrapLinesKey = QStringLiteral("songs.view.wrap_lines");
inline const QString kSongPrefsLyricFontScaleKey = QStringLiteral("songs.view.lyric_font_scale");
inline const QString kSongPrefsChordFontScaleKey = QStringLiteral("songs.view.chord_font_scale");
inline const QString kSongPrefsLyricColorKey = QStringLiteral("songs.view.lyric_color");
inline const QString kSongPrefsChordColorKey = QStringLiteral("songs.view.chord_color");
QSet<QString> songPrefsKvKeys();

// Unreadable texts never fail: a boolean is false only as "false", a scale that is no number is 1.0, an
// unknown colour is defaultColor.
SongPrefs songPrefsFromKvMap(const QMap<QString, QString>& stored);
// All six keys; nullopt (delete the key) where the field has its default.
QMap<QString, std::optional<QString>> songPrefsKvWrites(const SongPrefs& prefs);

// Nothing for an absent text or one that is not a number; else the number clamped.
std::optional<double> parseSongFontScale(const std::optional<QString>& text);
double clampSongFontScale(double scale);
// Exactly two decimals: 1.15 → "1.15", 2.5 → "2.50".
QString formatSongFontScale(double scale);

}  // namespace halvoren
