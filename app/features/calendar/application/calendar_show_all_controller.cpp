#include "app/features/calendar/application/calendar_show_all_controller.h"

namespace halvoren {

const foundation::NotifierProvider<CalendarShowAllController> calendarShowAllControllerProvider =
    foundation::NotifierProvider<CalendarShowAllController>::autoDispose(
        QStringLiteral("calendarShowAllControllerProvider"));

}  // namespace halvoren
