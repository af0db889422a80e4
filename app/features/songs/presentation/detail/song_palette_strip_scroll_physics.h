// SongPaletteStripScrollPhysics: whether a colour strip takes a drag. A strip whose swatches all fit has
// nothing to scroll, so a drag there must stay with the sheet behind it; a strip that is scrolled away from
// its start always takes one, so it can be brought back.
//
//   SongStripScrollPosition pos{.minExtent = 0, .maxExtent = bar->maximum(), .pixels = bar->value()};
//   if (!SongPaletteStripScrollPhysics::shouldAcceptUserOffset(pos)) return;   // let the sheet have it
//
// Pure; any thread.
#pragma once

#include <optional>

namespace halvoren {

struct SongStripScrollPosition {
  std::optional<double> minExtent;  // unknown before the first layout
  std::optional<double> maxExtent;
  double pixels = 0;
};

struct SongPaletteStripScrollPhysics {
  static bool shouldAcceptUserOffset(const SongStripScrollPosition& position);
};

}  // namespace halvoren
