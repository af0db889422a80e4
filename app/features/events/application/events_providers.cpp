#include "app/features/events/application/events_providers.h"

#include "app/features/events/application/events_session_gate.h"
#include "app/features/events/domain/events_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QList<Event>> loadPublished(foundation::Ref ref) {
  if (!watchEventsSession(ref)) co_return QList<Event>();
  std::shared_ptr<EventsRepository> repository = ref.watch(eventsRepositoryProvider);
  co_return co_await repository->listPublishedEvents();
}

QCoro::Task<EventSchedule> loadSchedule(foundation::Ref ref, qint64 eventId) {
  if (!watchEventsSession(ref)) throw EventsException(EventsErrorReason::unauthorized);
  std::shared_ptr<EventsRepository> repository = ref.watch(eventsRepositoryProvider);
  co_return co_await repository->getSchedule(eventId);
}

QCoro::Task<EventMySchedule> loadMySchedule(foundation::Ref ref, qint64 eventId) {
  if (!watchEventsSession(ref)) throw EventsException(EventsErrorReason::unauthorized);
  std::shared_ptr<EventsRepository> repository = ref.watch(eventsRepositoryProvider);
  co_return co_await repository->getMySchedule(eventId);
}

QCoro::Task<QList<SessionMaterial>> loadMaterials(foundation::Ref ref, SessionMaterialsKey key) {
  if (!watchEventsSession(ref)) co_return QList<SessionMaterial>();
  std::shared_ptr<EventsRepository> repository = ref.watch(eventsRepositoryProvider);
  co_return co_await repository->getSessionMaterials(key.eventId, key.sessionId);
}

}  // namespace

const foundation::FutureProvider<QList<Event>> publishedEventsProvider =
    foundation::FutureProvider<QList<Event>>::autoDispose(u"publishedEventsProvider"_s, loadPublished);

const foundation::FutureFamily<EventSchedule, qint64> eventScheduleProvider =
    foundation::FutureFamily<EventSchedule, qint64>::autoDispose(u"eventScheduleProvider"_s, loadSchedule);

const foundation::FutureFamily<EventMySchedule, qint64> eventMyScheduleProvider =
    foundation::FutureFamily<EventMySchedule, qint64>::autoDispose(u"eventMyScheduleProvider"_s,
                                                                   loadMySchedule);

const foundation::FutureFamily<QList<SessionMaterial>, SessionMaterialsKey> sessionMaterialsProvider =
    foundation::FutureFamily<QList<SessionMaterial>, SessionMaterialsKey>::autoDispose(
        u"sessionMaterialsProvider"_s, loadMaterials);

}  // namespace halvoren
