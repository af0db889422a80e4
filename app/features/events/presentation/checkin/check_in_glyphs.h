// The icon-font glyphs (Phosphor 2.x code points) of the check-in desk.
#pragma once

namespace halvoren::CheckInGlyphs {

inline constexpr char32_t checkCircle = 0xE184;
inline constexpr char32_t clockCounterClockwise = 0xE1A0;
inline constexpr char32_t money = 0xE588;
inline constexpr char32_t prohibit = 0xE3DE;
inline constexpr char32_t info = 0xE2CE;
inline constexpr char32_t usersThree = 0xE68E;
inline constexpr char32_t mapPin = 0xE316;
inline constexpr char32_t magnifyingGlass = 0xE30C;
inline constexpr char32_t deviceMobile = 0xE1E0;
inline constexpr char32_t userCircle = 0xE4C4;
inline constexpr char32_t warningCircle = 0xE4E2;
inline constexpr char32_t clock = 0xE19A;
inline constexpr char32_t signIn = 0xE428;

// The size of the glyph above a desk message.
inline constexpr int messageSize = 62;

}  // namespace halvoren::CheckInGlyphs
