// The short texts of the programme: a session's or slot's time range, the seats line and the meta marks.
//
//   sessionTimeRange(session, u"ru"_s);             // "10:00–11:30"
//   sessionSeatsLine(texts, session);               // "3 seats left", "No seat limit" or none
//
// Times are the device's local time, written with the locale's "Hm" skeleton. UI thread (formatters).
#pragma once

#include "app/features/events/domain/schedule/schedule_entries.h"
#include "app/l10n/events_schedule_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The local start and end, "Hm" each, joined by an en dash without spaces.
QString sessionTimeRange(const EventSession& session, const QString& localeName);
// The same of an entry's earliest start and latest end.
QString scheduleEntryTimeRange(const ScheduleEntry& entry, const QString& localeName);
// "Hm" of one instant in local time (the now line's capsule).
QString scheduleClockTime(const foundation::DateTime& instant, const QString& localeName);

// "No seat limit" without a capacity; none when the seats left are unknown; else the plural seats-left text.
std::optional<QString> sessionSeatsLine(const EventsScheduleStrings& texts, const EventSession& session);

// The marks beside a session: materials, then a stream link (key suffixes "-materials-" and "-stream-").
struct ScheduleMetaMark {
  char32_t glyph = 0;
  QString key;
  bool operator==(const ScheduleMetaMark&) const = default;
};
QList<ScheduleMetaMark> scheduleMetaMarks(const QString& keyPrefix, const EventSession& session);

}  // namespace halvoren
