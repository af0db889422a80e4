#include "app/features/calendar/application/calendar_occurrence_providers.h"

#include "app/features/calendar/application/calendar_session_gate.h"
#include "app/features/calendar/application/calendar_show_all_controller.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/domain/calendar_windows.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QList<CalendarOccurrence>> occurrencesIn(foundation::Ref ref, CalendarWindow window) {
  if (!watchCalendarSession(ref)) co_return QList<CalendarOccurrence>();
  const bool showAll = ref.watch(calendarShowAllControllerProvider);
  std::shared_ptr<CalendarRepository> repository = ref.watch(calendarRepositoryProvider);
  co_return co_await repository->getMergedEvents(window.start, showAll, window.end);
}

QCoro::Task<QList<CalendarOccurrence>> loadMonth(foundation::Ref ref, foundation::DateTime month) {
  return occurrencesIn(std::move(ref), monthOccurrencesWindow(month));
}

QCoro::Task<QList<CalendarOccurrence>> loadPreview(foundation::Ref ref, foundation::DateTime day) {
  return occurrencesIn(std::move(ref), upcomingPreviewWindow(day));
}

}  // namespace

const MonthOccurrencesFamily monthOccurrencesProvider =
    MonthOccurrencesFamily::autoDispose(u"monthOccurrencesProvider"_s, loadMonth);

const UpcomingPreviewFamily upcomingPreviewProvider =
    UpcomingPreviewFamily::autoDispose(u"upcomingPreviewProvider"_s, loadPreview);

}  // namespace halvoren
