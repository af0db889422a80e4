#include "app/features/calendar/application/calendar_providers.h"

#include "app/features/calendar/application/calendar_session_gate.h"
#include "app/features/calendar/data/audience_repository.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/data/event_form_prefs_repository.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<CalendarEventDetail> loadEvent(foundation::Ref ref, qint64 eventId) {
  std::shared_ptr<CalendarRepository> repository = ref.watch(calendarRepositoryProvider);
  co_return co_await repository->getEvent(eventId);
}

QCoro::Task<QList<NamedAudience>> loadAudiences(foundation::Ref ref) {
  if (!watchCalendarSession(ref)) co_return QList<NamedAudience>();
  std::shared_ptr<AudienceRepository> repository = ref.watch(audienceRepositoryProvider);
  co_return co_await repository->listAudiences();
}

QCoro::Task<EventFormPrefs> loadPrefs(foundation::Ref ref) {
  std::shared_ptr<EventFormPrefsRepository> repository = ref.watch(eventFormPrefsRepositoryProvider);
  co_return co_await repository->load();
}

}  // namespace

const foundation::FutureFamily<CalendarEventDetail, qint64> calendarEventProvider =
    foundation::FutureFamily<CalendarEventDetail, qint64>::autoDispose(u"calendarEventProvider"_s, loadEvent);

const foundation::FutureProvider<QList<NamedAudience>> workspaceAudiencesProvider =
    foundation::FutureProvider<QList<NamedAudience>>::autoDispose(u"workspaceAudiencesProvider"_s,
                                                                  loadAudiences);

const foundation::FutureProvider<EventFormPrefs> eventFormPrefsProvider =
    foundation::FutureProvider<EventFormPrefs>::autoDispose(u"eventFormPrefsProvider"_s, loadPrefs);

}  // namespace halvoren
