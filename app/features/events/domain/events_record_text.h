// The instant in the events records' text forms: "2025-06-01 09:30:00.000Z" (a blank between date and time,
// microseconds only when not zero, Z only in UTC); an absent instant prints as "null".
//
//   RecordTextForm(u"EventSession").field(u"startsAt", eventsInstantText(startsAt));
//
// Pure; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString eventsInstantText(const foundation::DateTime& value);
QString eventsInstantText(const std::optional<foundation::DateTime>& value);

}  // namespace halvoren
