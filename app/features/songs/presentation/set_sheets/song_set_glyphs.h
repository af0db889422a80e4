// The Phosphor code points the song set views draw (the icon font's regular, fill and bold faces share them).
#pragma once

namespace halvoren::SongSetGlyphs {

inline constexpr char32_t playlist = 0xE6AA;
inline constexpr char32_t musicNotes = 0xE340;
inline constexpr char32_t coffee = 0xE1C2;
inline constexpr char32_t trash = 0xE4A6;
inline constexpr char32_t minus = 0xE32A;
inline constexpr char32_t plus = 0xE3D4;
inline constexpr char32_t dragHandle = 0xEAE2;
inline constexpr char32_t circle = 0xE18A;
inline constexpr char32_t checkCircle = 0xE184;
inline constexpr char32_t x = 0xE4F6;
inline constexpr char32_t pencil = 0xE3B4;
inline constexpr char32_t key = 0xE2D6;
inline constexpr char32_t warning = 0xE4E2;

}  // namespace halvoren::SongSetGlyphs
