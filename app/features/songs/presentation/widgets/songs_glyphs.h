// The Phosphor code points the songs list draws (the icon font's regular, fill and bold faces share them).
#pragma once

namespace halvoren::SongsGlyphs {

inline constexpr char32_t musicNotes = 0xE340;
inline constexpr char32_t funnel = 0xE266;
inline constexpr char32_t download = 0xE20C;
inline constexpr char32_t check = 0xE182;

}  // namespace halvoren::SongsGlyphs
