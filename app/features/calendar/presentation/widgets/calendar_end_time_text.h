// The end of a timed occurrence as it reads beside its start: the clock time, with " +N" when it falls N
// calendar days after the start. The event's page and the agenda's tiles write an end this one way.
//
//   calendarEndTimeText(start, end, u"en"_s)   // "11:30"; 22:00 to 01:00 the next day: "01:00 +1"
//
// Days are counted on local dates, so a daylight-saving change in between does not matter. Pure; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

namespace halvoren {

QString calendarEndTimeText(const foundation::DateTime& start, const foundation::DateTime& end,
                            const QString& localeName);

}  // namespace halvoren
