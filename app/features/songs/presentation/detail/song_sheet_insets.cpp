#include "app/features/songs/presentation/detail/song_sheet_insets.h"

namespace halvoren {

double songSheetBottomInset(const QWidget*, double playerBarHeight, double extraChrome) {
  // A desktop window has no safe-area inset at its bottom.
  constexpr double safeAreaBottom = 0;
  return safeAreaBottom + kSongSheetBottomMargin + extraChrome + playerBarHeight;
}

}  // namespace halvoren
