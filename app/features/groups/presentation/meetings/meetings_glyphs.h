// The icon-font glyphs of the survey and the attendance section (Phosphor code points).
#pragma once

namespace halvoren::MeetingsGlyphs {

inline constexpr char32_t calendar = 0xE10A;     // calendar-blank
inline constexpr char32_t checkCircle = 0xE184;  // check-circle
inline constexpr char32_t xCircle = 0xE4F8;      // x-circle
inline constexpr char32_t people = 0xE68E;       // users-three
inline constexpr char32_t plus = 0xE3D4;         // plus
inline constexpr char32_t trash = 0xE4A6;        // trash

}  // namespace halvoren::MeetingsGlyphs
