// The icon-font glyphs of the project screens, by code point (Phosphor): the board's stages, the drag
// handle of a stage row, a project of the list, deleting, and the current-stage mark.
#pragma once

namespace halvoren::ProjectGlyphs {

inline constexpr char32_t stages = 0xEB54;      // kanban
inline constexpr char32_t dragHandle = 0xEAE2;  // dots-six-vertical
inline constexpr char32_t project = 0xE25A;     // folder-simple
inline constexpr char32_t trash = 0xE4A6;
inline constexpr char32_t check = 0xE182;
inline constexpr char32_t plus = 0xE3D4;
inline constexpr char32_t pencil = 0xE3B4;  // pencil-simple

}  // namespace halvoren::ProjectGlyphs
