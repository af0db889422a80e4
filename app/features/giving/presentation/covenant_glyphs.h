// The icon font's glyph of a covenant (a handshake), on the church page's covenant row and the covenant
// wizard's cover and campaign list.
//
//   new ShowcaseIconTile(kCovenantGlyph, accent);
//
// Pure; any thread.
#pragma once

namespace halvoren {

inline constexpr char32_t kCovenantGlyph = 0xE582;

}  // namespace halvoren
