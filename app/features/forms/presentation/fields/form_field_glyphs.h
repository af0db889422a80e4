// Code points of the icon font (Phosphor 2.x) that the form field controls draw beyond the kit's own Icons.
#pragma once

namespace halvoren::FormFieldGlyphs {

inline constexpr char32_t plus = 0xE3D4;             // plus
inline constexpr char32_t file = 0xE230;             // file
inline constexpr char32_t pencil = 0xE3B4;           // pencil-simple
inline constexpr char32_t caretDown = 0xE136;        // caret-down (the details link)
inline constexpr char32_t arrowsClockwise = 0xE094;  // arrows-clockwise (retry)

}  // namespace halvoren::FormFieldGlyphs
