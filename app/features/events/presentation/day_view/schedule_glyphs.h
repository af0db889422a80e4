// Glyphs of the icon font (Phosphor) that the programme views draw, named by what they mean here.
#pragma once

namespace halvoren::ScheduleGlyphs {

inline constexpr char32_t hall = 0xE102;         // buildings: a hall of the venue
inline constexpr char32_t offsite = 0xE316;      // map-pin: a place with an address of its own
inline constexpr char32_t team = 0xE68C;         // the team-only badge
inline constexpr char32_t registered = 0xE184;   // check-circle, filled face
inline constexpr char32_t caretUp = 0xE13C;      // the slot's parallel seminars are unfolded
inline constexpr char32_t caretDown = 0xE136;    // folded
inline constexpr char32_t arrowRight = 0xE06C;   // the day summary's jump
inline constexpr char32_t noProgramme = 0xE108;  // calendar-blank
inline constexpr char32_t missed = 0xE4F8;       // x-circle, filled face

}  // namespace halvoren::ScheduleGlyphs
