// The time a chats list row shows for its last message, in the device's local time: "09:05" for today (and
// for a time ahead of now), the language's "Yesterday" for the calendar day before, "07.03" earlier this year
// and "07.03.24" before that. There is no weekday form.
//
//   chatRowTimeLabel(item.lastMessageAt.value(), foundation::DateTime::now(),
//   strings.messageListYesterday());
//
// Days are counted on the calendar, not in steps of 24 hours, so a day of 23 or 25 hours (clock changes) has
// exactly one yesterday. Pure; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

namespace halvoren {

QString chatRowTimeLabel(const foundation::DateTime& time, const foundation::DateTime& now,
                         const QString& yesterday);

}  // namespace halvoren
