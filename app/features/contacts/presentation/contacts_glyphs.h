// The icon-font symbols of the contacts screens.
#pragma once

namespace halvoren::ContactsGlyphs {

inline constexpr char32_t funnel = 0xE266;
inline constexpr char32_t sortAscending = 0xE444;
inline constexpr char32_t qrCode = 0xE3E6;
inline constexpr char32_t userPlus = 0xE4D4;
inline constexpr char32_t star = 0xE46A;
inline constexpr char32_t addressBook = 0xE6F8;
inline constexpr char32_t usersThree = 0xE68E;
inline constexpr char32_t mapPin = 0xE316;

}  // namespace halvoren::ContactsGlyphs
