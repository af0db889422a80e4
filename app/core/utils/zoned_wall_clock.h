// The wall clock of a fixed-offset time zone, shown through the device's local time.
//
// Some screens show times in an organisation's zone rather than the device's. For zones without daylight
// saving (UTC and the Russian zones) the offset is known here; wallClockIn gives a local-time DateTime whose
// fields read that zone's clock, which is what local-time formatting and calendar code expect. Other zones
// fall back to the device's own local time.
//
//   const DateTime shown = wallClockIn(DateTime::parse(u"2026-12-31T21:30:00Z"), u"Asia/Vladivostok"_s);
//   shown.hour();   // 7, on 1 January 2027, whatever the device's zone
//
// Pure functions; safe from any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <chrono>
#include <optional>

namespace halvoren {

// The offset from UTC of a zone named exactly (case-sensitive, surrounding white space ignored) as one of the
// fixed-offset IANA zones this client knows; nothing for a missing, empty or unknown name. In seconds, the
// unit of QTimeZone offsets.
std::optional<std::chrono::seconds> fixedOffsetOf(std::optional<QString> zone);

// A local-time value whose year, month, day, hour, minute and second are the wall clock of `zone` at
// `instant`, milliseconds and microseconds dropped. It is the same instant only when the device's offset
// equals the zone's. Without a known offset: `instant` in the device's local time, fractions kept.
foundation::DateTime wallClockIn(foundation::DateTime instant, std::optional<QString> zone);

// Local midnight (see foundation::startOfLocalDay) of the day wallClockIn shows.
foundation::DateTime wallClockDayIn(foundation::DateTime instant, std::optional<QString> zone);

}  // namespace halvoren
