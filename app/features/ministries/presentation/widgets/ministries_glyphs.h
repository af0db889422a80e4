// The icon-font glyphs (Phosphor 2.x code points) of the ministries screens.
#pragma once

namespace halvoren::MinistriesGlyphs {

inline constexpr char32_t module = 0xE810;       // hand-heart: the ministries module
inline constexpr char32_t crossChurch = 0xECEA;  // church
inline constexpr char32_t members = 0xE68E;      // users-three
inline constexpr char32_t pin = 0xE3E2;          // push-pin
inline constexpr char32_t unpin = 0xE3E4;        // push-pin-slash
inline constexpr char32_t plus = 0xE3D4;
inline constexpr char32_t caretRight = 0xE13A;
inline constexpr char32_t warning = 0xE4E0;    // warning-circle
inline constexpr char32_t moduleOff = 0xE4A8;  // prohibit

}  // namespace halvoren::MinistriesGlyphs
