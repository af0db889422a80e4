// The icon-font glyphs of the group pages (Phosphor code points).
#pragma once

namespace halvoren::GroupDetailGlyphs {

inline constexpr char32_t mapPin = 0xE316;        // map-pin
inline constexpr char32_t openOutside = 0xE5DE;   // arrow-square-out
inline constexpr char32_t caretRight = 0xE13A;    // caret-right
inline constexpr char32_t calendar = 0xE10A;      // calendar-blank
inline constexpr char32_t bell = 0xE0CE;          // bell
inline constexpr char32_t people = 0xE68E;        // users-three
inline constexpr char32_t removePerson = 0xE32C;  // minus-circle
inline constexpr char32_t addPerson = 0xE4D0;     // user-plus
inline constexpr char32_t listGroups = 0xE2F2;    // list
inline constexpr char32_t warning = 0xE4E2;       // warning-circle
inline constexpr char32_t navigation = 0xEADE;    // navigation-arrow
inline constexpr char32_t train = 0xE4A0;         // train-simple

}  // namespace halvoren::GroupDetailGlyphs
