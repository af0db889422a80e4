// The icon-font glyphs of a ministry's page and its people screens (Phosphor code points).
#pragma once

namespace halvoren::MinistryDetailGlyphs {

inline constexpr char32_t parent = 0xE810;        // hand-heart: the ministry above this one
inline constexpr char32_t attendance = 0xE10A;    // calendar-blank
inline constexpr char32_t members = 0xE68E;       // users-three
inline constexpr char32_t removePerson = 0xE32C;  // minus-circle
inline constexpr char32_t addPerson = 0xE4D0;     // user-plus

}  // namespace halvoren::MinistryDetailGlyphs
