// The icon font's glyphs of the covenant wizard's screens.
//
//   paintIcon(p, box, CovenantGlyphs::check, 20, colors(this).success, IconStyle::bold);
//
// The covenant's own glyph is the church page's (kCovenantGlyph, covenant_glyphs.h). Pure; any thread.
#pragma once

namespace halvoren::CovenantGlyphs {

inline constexpr char32_t check = 0xE182;
inline constexpr char32_t question = 0xE3E8;
inline constexpr char32_t neutral = 0xE18A;  // circle
inline constexpr char32_t unfold = 0xE136;   // caret-down
inline constexpr char32_t fold = 0xE13C;     // caret-up
inline constexpr char32_t chevron = 0xE13A;  // caret-right
inline constexpr char32_t arrowBack = 0xE058;
inline constexpr char32_t arrowForward = 0xE06C;
inline constexpr char32_t warning = 0xE4E0;

}  // namespace halvoren::CovenantGlyphs
