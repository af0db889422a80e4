#include "app/features/songs/presentation/detail/song_palette_strip_scroll_physics.h"

namespace halvoren {

bool SongPaletteStripScrollPhysics::shouldAcceptUserOffset(const SongStripScrollPosition& position) {
  if (!position.minExtent || !position.maxExtent) return false;
  if (position.pixels != 0) return true;
  return *position.minExtent != *position.maxExtent;
}

}  // namespace halvoren
