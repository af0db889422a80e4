// Calendar colours: every calendar shows in its member's override colour, else its own colour, else one of
// eight fixed colours picked by its id, so a calendar without a usable colour still keeps one of its own.
//
//   QColor c = resolveCalendarColor(calendar.baseColor, calendar.id, calendar.colorOverride);
//   std::optional<QColor> parsed = parseCalendarHexColor(u" #FF9500 "_s);   // trimmed; 6 or 8 hex digits
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <array>
#include <optional>

namespace halvoren {

// The fallback palette, indexed by |id| mod 8: blue, green, orange, purple, pink, teal, yellow, indigo.
inline constexpr std::array<unsigned int, 8> kCalendarFallbackPalette = {
    0xFF4C8DFF, 0xFF34C759, 0xFFFF9500, 0xFFAF52DE, 0xFFFF2D55, 0xFF00C7BE, 0xFFFFCC00, 0xFF5856D6};

// "#RRGGBB" (opaque) or "#AARRGGBB", either letter case, after trimming; anything else gives none.
std::optional<QColor> parseCalendarHexColor(const std::optional<QString>& text);
QColor fallbackCalendarColor(qint64 id);
QColor resolveCalendarColor(const std::optional<QString>& baseColor, qint64 id,
                            const std::optional<QString>& colorOverride);

}  // namespace halvoren
