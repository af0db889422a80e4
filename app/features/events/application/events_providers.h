// The providers the whole events feature shares:
// - eventsRepositoryProvider (events_repository.h): the repository over the session's HTTP client;
// - publishedEventsProvider: the published events (EventsRepository::listPublishedEvents); the events module
//   invalidates it to retry;
// - eventScheduleProvider(eventId): the event's programme (getSchedule);
// - eventMyScheduleProvider(eventId): the member's own schedule with their sign-ups (getMySchedule).
// The event page invalidates the two schedules to refresh; SessionRegistrationController does after every
// sign-up or cancellation.
//
//   scope_.watch(eventScheduleProvider(eventId), [this](const AsyncValue<EventSchedule>& v) { show(v); });
//
// They ask the server only while the session is Authenticated: otherwise the list is empty and a schedule
// fails with EventsException `unauthorized`, neither sending a request; a session change rebuilds them. A
// failed request is its EventsException. Two watchers of one event share one fetch. Auto-dispose: the next
// watcher after the last one left fetches again. UI thread only.
#pragma once

#include "app/features/events/data/events_repository.h"
#include "app/features/events/domain/event.h"
#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_schedule.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QList>

namespace halvoren {

extern const foundation::FutureProvider<QList<Event>> publishedEventsProvider;
extern const foundation::FutureFamily<EventSchedule, qint64> eventScheduleProvider;
extern const foundation::FutureFamily<EventMySchedule, qint64> eventMyScheduleProvider;

}  // namespace halvoren
