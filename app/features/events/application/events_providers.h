// The providers the whole events feature shares:
// - eventsRepositoryProvider (events_repository.h): the repository over the session's HTTP client;
// - publishedEventsProvider: the published events (EventsRepository::listPublishedEvents); the events module
//   invalidates it to retry;
// - eventScheduleProvider(eventId): the event's programme (getSchedule);
// - eventMyScheduleProvider(eventId): the member's own schedule with their sign-ups (getMySchedule);
// - sessionMaterialsProvider({eventId, sessionId}): a session's materials (getSessionMaterials).
// The event page invalidates the two schedules to refresh; SessionRegistrationController does after every
// sign-up or cancellation.
//
//   scope_.watch(eventScheduleProvider(eventId), [this](const AsyncValue<EventSchedule>& v) { show(v); });
//
// They ask the server only while the session is Authenticated: otherwise the lists are empty and a schedule
// fails with EventsException `unauthorized`, none sending a request; a session change rebuilds them. A
// failed request is its EventsException. Two watchers of one event share one fetch. Auto-dispose: the next
// watcher after the last one left fetches again. UI thread only.
#pragma once

#include "app/features/events/data/events_repository.h"
#include "app/features/events/domain/event.h"
#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_schedule.h"

#include "foundation/di/family.h"
#include "foundation/di/family_key.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QList>

#include <tuple>

namespace halvoren {

// One session of one event; the same ids in the other order name another session.
struct SessionMaterialsKey {
  qint64 eventId = 0;
  qint64 sessionId = 0;
  bool operator==(const SessionMaterialsKey&) const = default;
};

inline size_t qHash(const SessionMaterialsKey& key, size_t seed = 0) {
  return foundation::hashValue(std::make_tuple(key.eventId, key.sessionId), seed);
}

extern const foundation::FutureProvider<QList<Event>> publishedEventsProvider;
extern const foundation::FutureFamily<EventSchedule, qint64> eventScheduleProvider;
extern const foundation::FutureFamily<EventMySchedule, qint64> eventMyScheduleProvider;
extern const foundation::FutureFamily<QList<SessionMaterial>, SessionMaterialsKey> sessionMaterialsProvider;

}  // namespace halvoren
