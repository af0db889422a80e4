#include "app/features/songs/presentation/sheet_view/song_text_styles.h"

#include "app/core/theme/text_styles.h"
#include "app/features/songs/domain/song_prefs.h"

#include <QtGui/QFontMetricsF>

#include <algorithm>

namespace halvoren {
namespace {

// The sheet's own colour choices, light and dark, in palette order (ARGB).
struct TextColorPair {
  QRgb light;
  QRgb dark;
};
constexpr TextColorPair kSongTextColors[] = {
    {0xFF000000, 0xFFFFFFFF},  // defaultColor: the primary text colour
    {0xCC3C3C43, 0xB2EBEBF5},  // muted
    {0xFF564ADE, 0xFFA7AAFF},  // indigo
    {0xFF1E6EF4, 0xFF5CB8FF},  // blue
    {0xFF008932, 0xFF4AE968},  // green
    {0xFFC55300, 0xFFFFA056},  // orange
    {0xFFE9152D, 0xFFFF6165},  // red
    {0xFFB02FC2, 0xFFEA8DFF},  // purple
};
constexpr TextColorPair kSectionLabelColor = {0xFF564ADE, 0xFFA7AAFF};

constexpr double kLyricBaseSize = 19;
constexpr double kChordBaseSize = 15;
constexpr double kLabelBaseSize = 13;

}  // namespace

QColor songTextColorValue(SongTextColor color, bool dark) {
  const int i = std::clamp(int(color), 0, int(std::size(kSongTextColors)) - 1);
  return QColor::fromRgba(dark ? kSongTextColors[i].dark : kSongTextColors[i].light);
}

SongTextStyle songLyricTextStyle(const SongPrefs& prefs, bool dark) {
  return SongTextStyle{.size = kLyricBaseSize * prefs.lyricFontScale(),
                       .weight = QFont::Normal,
                       .letterSpacing = -0.3,
                       .lineHeight = 1.16,
                       .color = songTextColorValue(prefs.lyricColor(), dark)};
}

SongTextStyle songChordTextStyle(const SongPrefs& prefs, bool dark) {
  return SongTextStyle{.size = kChordBaseSize * prefs.chordFontScale(),
                       .weight = QFont::Bold,
                       .letterSpacing = -0.08,
                       .lineHeight = 1.05,
                       .color = songTextColorValue(prefs.chordColor(), dark)};
}

SongTextStyle songSectionLabelTextStyle(const SongPrefs& prefs, bool dark) {
  return SongTextStyle{.size = kLabelBaseSize * prefs.lyricFontScale(),
                       .weight = QFont::Bold,
                       .letterSpacing = 0.6,
                       .lineHeight = 1.3846,
                       .color = QColor::fromRgba(dark ? kSectionLabelColor.dark : kSectionLabelColor.light)};
}

QFont songFont(const SongTextStyle& style, double textScale) {
  return kitFont(TextStyle{style.size, style.weight, style.letterSpacing}, textScale);
}

double songRowHeight(const SongTextStyle& style, double textScale) {
  return style.size * style.lineHeight * textScale;
}

double scaledChordSize(const SongTextStyle& chordStyle, double textScale) {
  return chordStyle.size * textScale;
}

double chordSeparationGap(const SongTextStyle& chordStyle, double textScale) {
  return 0.5 * scaledChordSize(chordStyle, textScale);
}

double minChordSeparationGap(const SongTextStyle& chordStyle, double textScale) {
  return 0.2 * scaledChordSize(chordStyle, textScale);
}

double maxIntraWordPush(const SongTextStyle& lyricStyle, double textScale) {
  return QFontMetricsF(songFont(lyricStyle, textScale)).horizontalAdvance(QStringLiteral(" "));
}

}  // namespace halvoren
