// Who may add events to a calendar: the calendar allows it, or the member holds one of the two calendar
// permissions of the active workspace. Archived calendars are left out by the callers (writable calendars).
//
//   bool writable = !c.isArchived && canCreateEventIn(c, permissions);
//
// Pure; any thread.
#pragma once

#include "app/features/calendar/domain/calendar.h"

#include <QtCore/QSet>
#include <QtCore/QString>

namespace halvoren {

inline constexpr char16_t kCalendarManagePermission[] = u"calendar:calendar:manage";
inline constexpr char16_t kCalendarEventCreatePermission[] = u"calendar:event:create";

bool canCreateEventIn(const Calendar& calendar, const QSet<QString>& permissionCodes);

}  // namespace halvoren
