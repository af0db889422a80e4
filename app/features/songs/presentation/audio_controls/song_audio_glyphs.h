// The Phosphor code points the recordings section and the player bar draw.
#pragma once

namespace halvoren::SongAudioGlyphs {

inline constexpr char32_t play = 0xE3D0;
inline constexpr char32_t pause = 0xE39E;
inline constexpr char32_t retry = 0xE036;   // arrow-clockwise
inline constexpr char32_t rewind = 0xE038;  // arrow-counter-clockwise
inline constexpr char32_t musicNote = 0xE33C;

}  // namespace halvoren::SongAudioGlyphs
