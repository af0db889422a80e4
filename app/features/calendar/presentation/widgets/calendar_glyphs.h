// The icon font's glyphs the calendar screens draw, named by what they stand for (Phosphor code points).
#pragma once

namespace halvoren::CalendarGlyphs {

inline constexpr char32_t calendar = 0xE108;       // calendar
inline constexpr char32_t calendarBlank = 0xE10A;  // calendar-blank
inline constexpr char32_t repeat = 0xE3F6;         // repeat
inline constexpr char32_t list = 0xE2F2;           // list
inline constexpr char32_t gear = 0xE270;           // gear
inline constexpr char32_t never = 0xE4F6;          // x
inline constexpr char32_t check = 0xE182;          // check
inline constexpr char32_t plus = 0xE3D4;           // plus
inline constexpr char32_t minus = 0xE32A;          // minus
inline constexpr char32_t flag = 0xE244;           // flag: the end of a repeat
inline constexpr char32_t edit = 0xE3B4;           // pencil-simple
inline constexpr char32_t copy = 0xE1CA;           // copy
inline constexpr char32_t trash = 0xE4A6;          // trash
inline constexpr char32_t forward = 0xE06C;        // arrow-right: this and the following
inline constexpr char32_t place = 0xE316;          // map-pin
inline constexpr char32_t map = 0xE288;            // globe: the outside map service
inline constexpr char32_t form = 0xE198;           // clipboard-text
inline constexpr char32_t error = 0xE4E2;          // warning-circle
inline constexpr char32_t warning = 0xE4E0;        // warning
inline constexpr char32_t phone = 0xE1E0;          // device-mobile
inline constexpr char32_t more = 0xE1FE;           // dots-three
inline constexpr char32_t caretRight = 0xE13A;     // caret-right
inline constexpr char32_t clock = 0xE19A;          // clock

}  // namespace halvoren::CalendarGlyphs
