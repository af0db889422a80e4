// The icon font's code points that the settings screens draw.
#pragma once

namespace halvoren::SettingsGlyphs {

inline constexpr char32_t camera = 0xE10E;
inline constexpr char32_t at = 0xE0AC;
inline constexpr char32_t note = 0xE348;
inline constexpr char32_t user = 0xE4C2;
inline constexpr char32_t usersThree = 0xE68E;
inline constexpr char32_t church = 0xECEA;
inline constexpr char32_t heart = 0xE2A8;
inline constexpr char32_t heartStraight = 0xE2AA;
inline constexpr char32_t devices = 0xE1E0;
inline constexpr char32_t folder = 0xE24A;
inline constexpr char32_t key = 0xE2D6;
inline constexpr char32_t lock = 0xE2FA;
inline constexpr char32_t bell = 0xE0CE;
inline constexpr char32_t prohibit = 0xE3DE;
inline constexpr char32_t crown = 0xE614;
inline constexpr char32_t circleHalf = 0xE18C;
inline constexpr char32_t translate = 0xE4A2;
inline constexpr char32_t arrowsClockwise = 0xE094;
inline constexpr char32_t signOut = 0xE42A;
inline constexpr char32_t shieldCheck = 0xE40C;
inline constexpr char32_t fileText = 0xE23A;
inline constexpr char32_t lifebuoy = 0xE63A;
inline constexpr char32_t trash = 0xE4A6;
inline constexpr char32_t qrCode = 0xE3E6;
inline constexpr char32_t gear = 0xE270;
inline constexpr char32_t star = 0xE46A;
inline constexpr char32_t check = 0xE182;
inline constexpr char32_t magnifyingGlass = 0xE30C;
inline constexpr char32_t download = 0xE20C;
inline constexpr char32_t database = 0xE1DE;

}  // namespace halvoren::SettingsGlyphs
