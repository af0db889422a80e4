// The text styles of a chord sheet (lyric, chord, section label) from the view preferences and the theme's
// brightness, the fonts made from them, and the chord spacing derived from the chord style.
//
//   SongTextStyle lyric = songLyricTextStyle(prefs, isDarkTheme(this));    // 19 × lyricFontScale px
//   QFont f = songFont(lyric, textScale);
//   double minGap = minChordSeparationGap(songChordTextStyle(prefs, dark), textScale);
//
// Values; UI thread for the fonts.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

namespace halvoren {

class SongPrefs;
enum class SongTextColor;

// The colour of a text colour choice on a light or dark theme.
QColor songTextColorValue(SongTextColor color, bool dark);

struct SongTextStyle {
  double size = 17;  // logical pixels before the environment's text scale
  QFont::Weight weight = QFont::Normal;
  double letterSpacing = 0;  // logical pixels
  double lineHeight = 1.0;   // factor on the size
  QColor color;

  bool operator==(const SongTextStyle&) const = default;
};

SongTextStyle songLyricTextStyle(const SongPrefs& prefs, bool dark);
SongTextStyle songChordTextStyle(const SongPrefs& prefs, bool dark);
SongTextStyle songSectionLabelTextStyle(const SongPrefs& prefs, bool dark);

// The Inter font of `style` at `textScale` (sizes are fractional pixels).
QFont songFont(const SongTextStyle& style, double textScale);
// The height of one row of `style`: its size × line height × text scale.
double songRowHeight(const SongTextStyle& style, double textScale);

// The chord style's size through the text scale, and the gaps chords keep from each other.
double scaledChordSize(const SongTextStyle& chordStyle, double textScale);
double chordSeparationGap(const SongTextStyle& chordStyle, double textScale);     // 0.5 × scaled size
double minChordSeparationGap(const SongTextStyle& chordStyle, double textScale);  // 0.2 × scaled size
// The width of one blank in the lyric style: the most a chord may push a syllable apart inside a word.
double maxIntraWordPush(const SongTextStyle& lyricStyle, double textScale);

}  // namespace halvoren
