// The icon-font glyphs of the visit and course pages (Phosphor code points), and the glyph of a visit step's
// icon key.
//
//   paintIcon(p, box, visitStepIcon(step.icon), 22, colors(this).accent);
//
// Pure; any thread.
#pragma once

#include "app/features/church/presentation/rows/showcase_glyphs.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace VisitGlyphs {
inline constexpr char32_t church = ShowcaseGlyphs::church;
inline constexpr char32_t handWaving = ShowcaseGlyphs::handWaving;
inline constexpr char32_t buildings = 0xE102;        // buildings
inline constexpr char32_t mapPin = 0xE316;           // map-pin
inline constexpr char32_t navigationArrow = 0xEADE;  // navigation-arrow
inline constexpr char32_t bookOpen = 0xE0E6;         // book-open
inline constexpr char32_t arrowRight = 0xE06C;       // arrow-right
inline constexpr char32_t sparkle = 0xE6A2;          // sparkle, the step without a known key
inline constexpr char32_t calendar = 0xE10A;         // calendar-blank
inline constexpr char32_t clock = 0xE19A;            // clock
inline constexpr char32_t users = ShowcaseGlyphs::users;
inline constexpr char32_t tag = 0xE478;   // tag
inline constexpr char32_t list = 0xE2F2;  // list
}  // namespace VisitGlyphs

// The regular glyph named by a visit step's key ("music-notes", "coffee", "hand-waving", …, compared
// exactly); any other key, or none, the sparkle.
char32_t visitStepIcon(const std::optional<QString>& key);

}  // namespace halvoren
