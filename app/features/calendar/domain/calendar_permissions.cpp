#include "app/features/calendar/domain/calendar_permissions.h"

namespace halvoren {

bool canCreateEventIn(const Calendar& calendar, const QSet<QString>& permissionCodes) {
  if (calendar.canCreateEvents) return true;
  return permissionCodes.contains(QString::fromUtf16(kCalendarManagePermission)) ||
         permissionCodes.contains(QString::fromUtf16(kCalendarEventCreatePermission));
}

}  // namespace halvoren
