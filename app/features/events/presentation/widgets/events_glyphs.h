// The icon-font glyphs (Phosphor 2.x code points) of the events screens.
#pragma once

namespace halvoren::EventsGlyphs {

inline constexpr char32_t ticket = 0xE490;
inline constexpr char32_t checkIn = 0xEBB6;
inline constexpr char32_t calendarPlus = 0xE714;
inline constexpr char32_t qrCode = 0xE3E6;
inline constexpr char32_t house = 0xE2C2;
inline constexpr char32_t calendarStar = 0xE108;
inline constexpr char32_t caretRight = 0xE13A;
inline constexpr char32_t megaphone = 0xE7C8;
inline constexpr char32_t mapPin = 0xE316;

}  // namespace halvoren::EventsGlyphs
