// The session types the client gives an icon and a label, matched on the trimmed wire value exactly (case
// counts): "PLENARY", "SEMINAR", … "FREE_TIME". Any other type has neither.
//
//   if (auto glyph = sessionTypeIcon(session.type)) paintIcon(p, box, *glyph, 14, color);
//   const auto label = knownSessionTypeLabel(texts, session.type);   // "Seminar" / "Семинар"
//
// Pure; any thread.
#pragma once

#include "app/l10n/events_schedule_strings.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The glyph of the icon font's regular face.
std::optional<char32_t> sessionTypeIcon(const QString& type);
std::optional<QString> knownSessionTypeLabel(const EventsScheduleStrings& texts, const QString& type);

}  // namespace halvoren
