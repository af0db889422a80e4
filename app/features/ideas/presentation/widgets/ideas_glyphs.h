// The icon-font glyphs (Phosphor 2.x code points) of the idea board's screens.
#pragma once

namespace halvoren::IdeasGlyphs {

inline constexpr char32_t lightbulb = 0xE2DC;
inline constexpr char32_t bug = 0xE5F4;
inline constexpr char32_t arrowFatUp = 0xE52E;
inline constexpr char32_t rocketLaunch = 0xE3FE;
inline constexpr char32_t funnel = 0xE266;
inline constexpr char32_t caretDown = 0xE136;
inline constexpr char32_t plus = 0xE3D4;
inline constexpr char32_t play = 0xE3D0;
inline constexpr char32_t image = 0xE2CA;
inline constexpr char32_t check = 0xE182;
inline constexpr char32_t arrowSquareOut = 0xE5DE;
inline constexpr char32_t sealCheck = 0xE606;
inline constexpr char32_t hourglass = 0xE2B2;

}  // namespace halvoren::IdeasGlyphs
