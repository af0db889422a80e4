// The bottom inset of a song's chord sheet, shared by the song screen and the set viewer: the window's safe
// area, a 28 px margin, the caller's extra chrome and, while the player bar shows, the height it reserves.
//
//   body->setPadding({16, 54 + 16, 16, static_cast<int>(songSheetBottomInset(this, playerHeight))});
//
// UI thread only (reads the window).
#pragma once

class QWidget;

namespace halvoren {

inline constexpr double kSongSheetBottomMargin = 28;
// The app bar floats over the sheet: the sheet starts below it with 16 px to spare.
inline constexpr double kSongSheetTopInset = 54 + 16;

// `playerBarHeight` is 0 while no player bar shows.
double songSheetBottomInset(const QWidget* context, double playerBarHeight, double extraChrome = 0);

}  // namespace halvoren
