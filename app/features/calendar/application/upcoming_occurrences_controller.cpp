#include "app/features/calendar/application/upcoming_occurrences_controller.h"

#include "app/features/calendar/application/calendar_session_gate.h"
#include "app/features/calendar/application/calendar_show_all_controller.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/domain/calendar_windows.h"

#include <QtCore/QSet>

#include <exception>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Searches up to four 90-day windows from `offset`, stopping after the first whose reply held anything.
QCoro::Task<UpcomingOccurrences> fetchFrom(std::shared_ptr<CalendarRepository> repository, QDate base,
                                           int offset, QList<CalendarOccurrence> items, bool showAll) {
  QSet<QString> seen;
  for (const CalendarOccurrence& item : items) seen.insert(item.occurrenceId);
  for (int window = 0; window < UpcomingOccurrencesController::kMaxWindowsPerLoad; ++window) {
    const CalendarWindow bounds = upcomingWindow(base, offset);
    const QList<CalendarOccurrence> found =
        co_await repository->getMergedEvents(bounds.start, showAll, bounds.end);
    for (const CalendarOccurrence& occurrence : found) {
      if (seen.contains(occurrence.occurrenceId)) continue;
      seen.insert(occurrence.occurrenceId);
      items.append(occurrence);
    }
    offset += kUpcomingWindowDays;
    if (!found.isEmpty()) break;
  }
  UpcomingOccurrences value;
  value.items = std::move(items);
  value.scannedDays = offset;
  value.hasMore = true;
  co_return value;
}

}  // namespace

UpcomingOccurrencesController::UpcomingOccurrencesController(foundation::Ref& ref,
                                                             const foundation::DateTime& fromDay)
    : fromDay_(fromDay),
      signedIn_(watchCalendarSession(ref)),
      showAll_(ref.watch(calendarShowAllControllerProvider)) {
  if (signedIn_) repository_ = ref.watch(calendarRepositoryProvider);
}

QCoro::Task<UpcomingOccurrences> UpcomingOccurrencesController::build() {
  if (!signedIn_) co_return UpcomingOccurrences{};
  std::shared_ptr<CalendarRepository> repository = repository_;
  co_return co_await fetchFrom(repository, fromDay_.toLocal().date(), 0, QList<CalendarOccurrence>(),
                               showAll_);
}

QCoro::Task<> UpcomingOccurrencesController::loadMore() {
  const UpcomingOccurrences* current = state().valueOrNull();
  if (!current || !current->hasMore || current->isLoadingMore || !repository_) co_return;
  const UpcomingOccurrences before = *current;
  setData(before.copyWith(true, false));
  const foundation::LifetimeToken alive = lifetimeToken();
  const bool showAll = ref().read(calendarShowAllControllerProvider);
  std::optional<UpcomingOccurrences> grown;
  try {
    grown =
        co_await fetchFrom(repository_, fromDay_.toLocal().date(), before.scannedDays, before.items, showAll);
  } catch (...) {
  }
  if (!alive) co_return;
  setData(grown ? std::move(*grown) : before.copyWith(false, true));
}

const UpcomingOccurrencesControllerFamily upcomingOccurrencesControllerProvider =
    UpcomingOccurrencesControllerFamily::autoDispose(u"upcomingOccurrencesControllerProvider"_s);

}  // namespace halvoren
