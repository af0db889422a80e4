// The icon font glyphs of the rotation screens, by code point.
#pragma once

namespace halvoren::DutyGlyphs {

inline constexpr char32_t rotation = 0xE094;  // arrows-clockwise, also the task rows' rotation mark
inline constexpr char32_t repeat = 0xE3F6;
inline constexpr char32_t play = 0xE3D0;
inline constexpr char32_t pause = 0xE39E;
inline constexpr char32_t calendar = 0xE108;
inline constexpr char32_t person = 0xE4C2;
inline constexpr char32_t arrowRight = 0xE06C;
inline constexpr char32_t grip = 0xE1FC;  // dots-six-vertical
inline constexpr char32_t minus = 0xE32A;
inline constexpr char32_t minusCircle = 0xE32C;
inline constexpr char32_t plus = 0xE3D4;
inline constexpr char32_t caretLeft = 0xE138;
inline constexpr char32_t caretRight = 0xE13A;
inline constexpr char32_t trash = 0xE4A6;

}  // namespace halvoren::DutyGlyphs
